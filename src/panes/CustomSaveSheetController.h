#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QVariant>

#include <memory>

class CustomSaveSheetController;

// What the name sheet tells its delegate about the button that ended it. Every operation is
// optional.
class CustomSaveSheetControllerDelegate
{
public:
    virtual ~CustomSaveSheetControllerDelegate() = default;
    virtual void saveChanges(CustomSaveSheetController *) {}
    virtual void discardChanges(CustomSaveSheetController *) {}
    virtual void cancelChanges(CustomSaveSheetController *) {}
};

// A small sheet (or application-modal window) that asks for a name: a message, an informative
// text, an icon, a name field with a proposed name, and Save, Discard and Cancel buttons. Save
// is enabled only while the name is not empty; Return presses Save, Escape Cancel. A button
// closes the window first and then tells the delegate; runModal() returns after that, so the
// caller may read saveButtonPressed() and saveName() right away. A controller managed by a
// std::shared_ptr keeps itself alive while shown. Main thread only.
class CustomSaveSheetController : public QObject,
                                  public std::enable_shared_from_this<CustomSaveSheetController>
{
    Q_OBJECT
public:
    explicit CustomSaveSheetController(const QString &proposedSaveName = QString());
    ~CustomSaveSheetController() override;

    void teardown();

    void runModal();
    void openSheetForWindow(QWidget *window);

    QString saveName() const;
    void setDelegate(CustomSaveSheetControllerDelegate *delegate) { m_delegate = delegate; }
    CustomSaveSheetControllerDelegate *delegate() const { return m_delegate; }
    void setDiscardButtonHidden(bool hidden);
    void setMessageText(const QString &text);
    void setInformativeText(const QString &text);
    void setIcon(const QImage &icon);
    void setSaveButtonTitle(const QString &title);
    void setModalWindowTitle(const QString &title);
    void setUserData(const QVariant &userData) { m_userData = userData; }
    QVariant userData() const { return m_userData; }

    bool saveButtonPressed() const { return m_saveButtonPressed; }
    bool cancelButtonPressed() const { return m_cancelButtonPressed; }
    bool discardButtonPressed() const { return m_discardButtonPressed; }
    bool isRunningModal() const { return m_isRunningModal; }

    // The button actions.
    void saveChanges();
    void discardChanges();
    void cancelChanges();
    // The name field changed: Save is enabled exactly while it is not empty.
    void controlTextDidChange();

    QDialog *saveSheet() const { return m_saveSheet; }
    QLineEdit *saveNameField() const { return m_saveName; }
    QLabel *saveMessageText() const { return m_saveMessageText; }
    QLabel *saveInformativeText() const { return m_saveInformativeText; }
    QLabel *iconView() const { return m_iconView; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *discardButton() const { return m_discardButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSheet();
    void prepareRun(bool modal);
    void closeWindow();

    QPointer<QDialog> m_saveSheet;
    QPointer<QLineEdit> m_saveName;
    QPointer<QLabel> m_saveMessageText;
    QPointer<QLabel> m_saveInformativeText;
    QPointer<QLabel> m_iconView;
    QPointer<QPushButton> m_saveButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_discardButton;
    bool m_saveButtonPressed = false;
    bool m_cancelButtonPressed = false;
    bool m_discardButtonPressed = false;
    CustomSaveSheetControllerDelegate *m_delegate = nullptr;
    QVariant m_userData;
    bool m_isRunningModal = false;
    bool m_isShown = false;
    bool m_tornDown = false;
    std::shared_ptr<CustomSaveSheetController> m_selfRetain;
};
