#pragma once

#include <QDialog>
#include <QVariant>

class QLineEdit;
class QPushButton;

// The name sheet of the welcome window: a message, an informative text and a name field with the
// proposed name. Its rename button is enabled only while the name is not blank. Ends with
// SheetPresenter::Confirm (save) or Cancel.
class WelcomeWindowRenameSheet : public QDialog
{
    Q_OBJECT
public:
    explicit WelcomeWindowRenameSheet(QWidget *parent = nullptr);

    void setMessageText(const QString &text);
    void setInformativeText(const QString &text);
    void setIconName(const QString &imageName);
    void setSaveButtonTitle(const QString &title);
    void setProposedName(const QString &name);
    // The name typed, trimmed.
    QString saveName() const;
    void setUserData(const QVariant &data) { m_userData = data; }
    QVariant userData() const { return m_userData; }

    QLineEdit *nameField() const { return m_nameField; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

private:
    void updateSaveButton();

    class QLabel *m_icon = nullptr;
    class QLabel *m_message = nullptr;
    class QLabel *m_informative = nullptr;
    QLineEdit *m_nameField = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QVariant m_userData;
};
