#pragma once

// A name field that learns the reading of what is typed into it. The input method shows the
// reading as pre-edit text before it converts; when that text is kana and is then committed
// (converted or not), the field reports it. Without an input method no reading comes and the
// furigana field keeps what the user types there.

#include <QLineEdit>
#include <QString>

class FuriganaLineEdit final : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // Whether a text is kana only (hiragana, katakana, the long vowel mark, half-width kana).
    static bool isKana(const QString &text);

Q_SIGNALS:
    void readingCaptured(const QString &reading);

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    QString m_reading;
};
