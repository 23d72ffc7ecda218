#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>

class FamilySearchPersonSearchSearchParametersView;

// A pop-up button that lets its owner refill the list each time it opens.
class FamilySearchPersonSearchPopUpButton : public QComboBox
{
    Q_OBJECT
public:
    explicit FamilySearchPersonSearchPopUpButton(QWidget *parent = nullptr);
    void setWillPopUp(std::function<void()> willPopUp) { m_willPopUp = std::move(willPopUp); }
    void showPopup() override;
    // Adds an item whose enabled state is set here, not by the list.
    void addItemWithData(const QIcon &icon, const QString &title, const QVariant &data, bool enabled);

private:
    std::function<void()> m_willPopUp;
};

// One criterion of the person search: the key chosen from a pop-up, its value (a text field
// for free text, a pop-up for the gender) and a button that removes the row. Every edit goes to
// the handler at once; the row shows what the handler reports back.
class FamilySearchPersonSearchSearchParameterView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 24;

    FamilySearchPersonSearchSearchParameterView(FamilySearchPersonSearchSearchParametersView *parametersView,
                                                int keyType, QWidget *parent = nullptr);
    ~FamilySearchPersonSearchSearchParameterView() override;
    void teardown();

    FamilySearchPersonSearchSearchParametersView *searchParametersView() const { return m_parametersView; }
    int keyType() const { return m_keyType; }
    QString searchKey() const { return m_searchKey; }
    void setSearchKey(const QString &key);
    QString searchValue() const { return m_searchValue; }
    void setSearchValue(const QString &value);
    bool removeButtonIsEnabled() const;
    void setRemoveButtonIsEnabled(bool enabled);
    // The field the keyboard moves through (none for a gender row).
    QWidget *keyViewForKeyboardNavigation() const;
    int requiredHeightForWidth(int width) const;

    FamilySearchPersonSearchPopUpButton *keyPopupButton() const { return m_keyPopupButton; }
    QLineEdit *valueTextField() const { return m_valueTextField; }
    FamilySearchPersonSearchPopUpButton *valuePopupButton() const { return m_valuePopupButton; }
    QToolButton *removeButton() const { return m_removeButton; }

    void rebuildKeyMenu();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void remove();
    void keyPopupButtonDidChange(int index);
    void valuePopupButtonDidChange(int index);
    void textDidChange(const QString &text);
    void layoutControls();
    void updateRemoveButtonImage();

    FamilySearchPersonSearchSearchParametersView *m_parametersView = nullptr; // the owner
    int m_keyType = 0;
    QString m_searchKey;
    QString m_searchValue;
    QPointer<FamilySearchPersonSearchPopUpButton> m_keyPopupButton;
    QPointer<QLineEdit> m_valueTextField;
    QPointer<FamilySearchPersonSearchPopUpButton> m_valuePopupButton;
    QPointer<QToolButton> m_removeButton;
    bool m_tornDown = false;
};
