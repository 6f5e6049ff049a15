#pragma once

// The window for the officeholder names table ("局長・知事名"): the names of the regional
// bureau chiefs and the governors that the licence and addressee dialog fills in when an
// addressee is chosen. The names are the user's to keep up to date: the program ships none.
// Reached from that dialog and from the tools menu.

#include <ministernames.h>

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTableWidget;

class MinisterNamesDialog final : public QDialog
{
    Q_OBJECT

public:
    // Reads the table from `path` (the per-user table by default); without a file it starts
    // from the titles with empty names.
    explicit MinisterNamesDialog(QWidget *parent = nullptr, const QString &path = QString());

    // False when the table file is there but could not be read: the window is not to be used
    // (saving would overwrite what it could not show). errorText() says why.
    bool loaded() const { return m_loaded; }
    QString errorText() const { return m_error; }

    // Puts the cursor on the name of the line in force for the authority (1-57).
    void showKey(int key);

    // OK: checks the dates and saves; on a refusal or a failed save the window stays open
    // with what was typed.
    void accept() override;

    QTableWidget *grid() const { return m_grid; }
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Columns of the grid.
    enum Column { ColTitle, ColFrom, ColName, ColInForce };

private:
    void fill();
    void markLinesInForce();
    // The grid's lines back into the table; false (the cell selected) at a date that is none.
    bool collect(QList<ministernames::NameLine> &lines);

    QString m_path;
    QList<ministernames::NameLine> m_lines;
    QList<qsizetype> m_rowLine;  // grid row -> line of m_lines
    QTableWidget *m_grid = nullptr;
    bool m_loaded = true;
    bool m_filling = false;
    QString m_error;
};
