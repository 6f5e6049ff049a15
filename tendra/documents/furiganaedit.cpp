#include "furiganaedit.h"

#include <QInputMethodEvent>

bool FuriganaLineEdit::isKana(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool kana = (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FC) || (u >= 0xFF66 && u <= 0xFF9F)
                          || u == 0x3000 || u == 0x20;
        if (!kana)
            return false;
    }
    return true;
}

void FuriganaLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // The pre-edit text before conversion is the reading; the longest kana pre-edit of one
    // composition wins (conversion replaces it by kanji, which is no reading).
    const QString preedit = event->preeditString();
    if (isKana(preedit) && preedit.size() >= m_reading.size())
        m_reading = preedit;
    const bool committed = !event->commitString().isEmpty();
    QLineEdit::inputMethodEvent(event);
    if (committed) {
        const QString reading = m_reading.isEmpty() && isKana(event->commitString()) ? event->commitString() : m_reading;
        m_reading.clear();
        if (!reading.isEmpty())
            Q_EMIT readingCaptured(reading);
    } else if (preedit.isEmpty()) {
        m_reading.clear();  // composition given up
    }
}
