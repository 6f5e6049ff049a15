#pragma once

// The municipality picker: a prefecture on the left, its municipalities from "Citycode.dat"
// on the right; hands back the five-digit municipality code and the name.

#include <QDialog>
#include <QString>

#include <memory>

class QListWidget;
class QPushButton;
namespace database {
class Database;
}

class frmSelectAddress final : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectAddress(QWidget *parent = nullptr);
    ~frmSelectAddress() override;

    // Opens "Citycode.dat" once per window; unless `dbOpenOnly`, also clears both lists,
    // disables "選択(&S)" and fills the prefecture list. False when the database is not open.
    bool OpenDatabase(bool dbOpenOnly);

    QString SelectCode() const { return m_selectCode; }
    // Stores the code and preselects its prefecture and municipality.
    void setSelectCode(const QString &code);
    QString SelectName() const { return m_selectName; }
    void setSelectName(const QString &name) { m_selectName = name; }
    bool Selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    QListWidget *lstPref = nullptr;
    QListWidget *lstCity = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void lstPref_Click();
    void lstCity_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();
    void selectPrefecture(int number);
    void selectMunicipality(int number);

    QString m_selectCode;
    QString m_selectName;
    bool m_selected = false;
    std::unique_ptr<database::Database> m_db;
};
