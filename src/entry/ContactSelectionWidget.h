#pragma once

#include "controls/AquaSelectionTableView.h"
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

#include "core/contacts/VCardReader.h"
#include "panes/BaseFloatingWidget.h"

#include <QPointer>

#include <vector>

class AquaSelectionTableView;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

// The searchable list of contacts from which one is chosen for a row of the contacts import.
// Organisations are never listed; a search keeps the contacts whose full name contains every
// typed word, in any case.
class ContactSelectionWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    explicit ContactSelectionWidget(const std::vector<const VCardContact *> &contactsToDisplay,
                                    QObject *parent = nullptr);
    ~ContactSelectionWidget() override;

    QString nibName() const override { return QStringLiteral("ContactSelectionWidget"); }
    const std::vector<const VCardContact *> &filteredContacts() const { return m_filtered; }
    const VCardContact *selectedContact() const { return m_selected; }
    // No address book marks the user's own card here.
    const VCardContact *meContact() const { return nullptr; }

    AquaSelectionTableView *tableView() const { return m_tableView; }
    QLineEdit *searchField() const { return m_searchField; }
    QPushButton *commitButton() const { return m_commitButton; }

    void updateFilteredContacts();
    // Selects the contacts at the proposed rows: one row chooses its contact, any other count
    // none.
    void proposeSelection(const QList<int> &rows);
    void doubleClicked();
    void updateButtons();
    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;
    // The search field takes the keyboard, so that typing filters at once.
    void widgetDidOpen() override;

private:
    std::vector<const VCardContact *> m_contacts;
    std::vector<const VCardContact *> m_filtered;
    const VCardContact *m_selected = nullptr;
    QPointer<AquaSelectionTableView> m_tableView;
    QPointer<QStandardItemModel> m_model;
    QPointer<QLineEdit> m_searchField;
    QPointer<QPushButton> m_commitButton;
    bool m_tornDown = false;
};
