/*
 * Shows a searchable list of contacts in a floating widget and keeps track of the one chosen.
 * Typing rebuilds the filtered list and the table model in the same order, so a row number indexes
 * straight into the filtered list. A change of row selection sets the chosen contact, and the
 * commit button is enabled only while there is one. The contacts are borrowed pointers, so their
 * owner must keep them alive until teardown.
 */
#include "ContactSelectionWidget.h"

#include "EntryTableSetup.h"

#include "controls/AquaSelectionTableView.h"
#include "core/edit/ManagePersonGroupPersonsController.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

ContactSelectionWidget::ContactSelectionWidget(
    const std::vector<const VCardContact *> &contactsToDisplay, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_contacts(contactsToDisplay)
{
    setContentViewSpacing(0);
}

ContactSelectionWidget::~ContactSelectionWidget()
{
    // Does nothing if teardown has already run. Inside a destructor the call resolves to this
    // class's version.
    teardown();
}

bool ContactSelectionWidget::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(340, 420);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    m_searchField = new QLineEdit(content);
    m_searchField->setPlaceholderText(
        L10n::core("_ImportFromContacts_SearchPlaceholder", "CoreContactsImport"));
    m_searchField->setClearButtonEnabled(true);
    layout->addWidget(m_searchField);
    m_tableView = new AquaSelectionTableView(content);
    // As a child of the table the model is destroyed with it, and the QPointer then turns null.
    m_model = new QStandardItemModel(m_tableView);
    m_tableView->setModel(m_model);
    EntryTableSetup::configureSingleColumnList(m_tableView);
    m_tableView->verticalHeader()->setDefaultSectionSize(30);
    m_tableView->setIconSize(QSize(24, 24));
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_tableView, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_commitButton = new QPushButton(L10n::core("_Common_SelectButton", "CoreCommon"), content);
    m_commitButton->setDefault(true);
    buttons->addWidget(m_commitButton);
    layout->addLayout(buttons);
    setContentView(content);
    return true;
}

void ContactSelectionWidget::nibDidLoad()
{
    connect(m_searchField, &QLineEdit::textChanged, this, [this] { updateFilteredContacts(); });
    connect(m_commitButton, &QPushButton::clicked, this, [this] { commit(m_commitButton); });
    connect(m_tableView, &QAbstractItemView::doubleClicked, this, [this] { doubleClicked(); });
    m_tableView->setDoubleAction([this] { doubleClicked(); });
    // The view gets a new selection model whenever setModel is called, so this connection has to
    // follow setModel and would be lost if the model were replaced.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        QList<int> rows;
        for (const QModelIndex &index : m_tableView->selectionModel()->selectedRows())
            rows << index.row();
        proposeSelection(rows);
    });
    updateFilteredContacts();
}

void ContactSelectionWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    if (m_searchField)
        m_searchField->setFocus(Qt::PopupFocusReason);
}

void ContactSelectionWidget::updateFilteredContacts()
{
    const QStringList words = ManagePersonGroupPersonsController::searchWords(
        m_searchField ? m_searchField->text() : QString());
    m_filtered.clear();
    for (const VCardContact *contact : m_contacts) {
        if (!contact || contact->contactType == VCardContact::Organization)
            continue;
        const QString name = contact->fullName.toCaseFolded();
        // Each word may match anywhere in the name: "an" and "be" both occur in "ben andrews".
        // Without words the test is true and every person is listed.
        if (std::all_of(words.begin(), words.end(),
                        [&name](const QString &word) { return name.contains(word); }))
            m_filtered.push_back(contact);
    }
    if (!m_model)
        return;
    // Silent through the rebuild and the selectRow below, so proposeSelection does not run in
    // between. That is why updateButtons is called by hand at the end.
    const QSignalBlocker blocker(m_tableView ? m_tableView->selectionModel() : nullptr);
    m_model->clear();
    for (const VCardContact *contact : m_filtered) {
        auto *item = new QStandardItem(contact->fullName);
        if (!contact->thumbnailImageData.isEmpty()) {
            const QImage image = QImage::fromData(contact->thumbnailImageData);
            // Data that cannot be decoded leaves the row without an icon. The 48 pixels are twice
            // the icon size set in loadNibNamed.
            if (!image.isNull())
                item->setIcon(QPixmap::fromImage(image.scaled(48, 48, Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation)));
        }
        m_model->appendRow(item);
    }
    // The chosen contact stays chosen while it is still listed.
    const auto it = std::find(m_filtered.begin(), m_filtered.end(), m_selected);
    // The distance from the start is the row. With nothing chosen the search fails, because null
    // entries were never put in the list.
    if (it != m_filtered.end() && m_tableView)
        m_tableView->selectRow(int(it - m_filtered.begin()));
    else
        m_selected = nullptr;
    updateButtons();
}

void ContactSelectionWidget::proposeSelection(const QList<int> &rows)
{
    // The bounds test protects the index: row 2 with two contacts listed gives no choice.
    m_selected = rows.size() == 1 && rows.first() >= 0 && rows.first() < int(m_filtered.size())
                     ? m_filtered.at(size_t(rows.first()))
                     : nullptr;
    updateButtons();
}

void ContactSelectionWidget::doubleClicked()
{
    // An enabled button stands for a chosen contact, so a double click without one is ignored.
    if (m_commitButton && m_commitButton->isEnabled())
        commit(m_commitButton);
}

void ContactSelectionWidget::updateButtons()
{
    if (m_commitButton)
        m_commitButton->setEnabled(m_selected != nullptr);
}

void ContactSelectionWidget::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_tableView)
        m_tableView->teardown();
    m_contacts.clear();
    m_filtered.clear();
    // selectedContact() gives null from here on, so a caller has to read the choice before
    // teardown.
    m_selected = nullptr;
    BaseFloatingWidget::teardown();
}
