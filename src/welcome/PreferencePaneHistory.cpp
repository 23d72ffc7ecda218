/*
 * Edits the user's own historical events in a table and keeps them in a tab-separated text file.
 * update() reads the file into m_file, the model shows and changes that same list through the pane
 * without a copy of its own, and store() writes it back and has the history database rebuilt.
 * Nothing is written until a read has taken place, so a pane that was never shown can't replace
 * the file with an empty list. Lines that don't parse travel through m_file untouched, and a file
 * that can't be read blocks writing altogether.
 */
#include "PreferencePaneHistory.h"

#include "PreferencePaneControls.h"
#include "PreferencePaneRegistry.h"
#include "controls/AquaSelectionTableView.h"
#include "core/dates/DateParser.h"
#include "core/history/HistoryDatabase.h"
#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"

#include <QLabel>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneHistory)

// MARK: - Events and file

QDate PreferencePaneHistoryCustomEvent::startDateAsDate() const
{
    // Worked out from the typed text at each call, so it follows later edits of the string.
    return DateParser::sortableDayForDateString(startDate);
}

QDate PreferencePaneHistoryCustomEvent::endDateAsDate() const
{
    return DateParser::sortableDayForDateString(endDate);
}

// Splits the text into lines and each line at its tabs. A line with exactly four tabs gives five
// fields and becomes an event; the fourth field, the category, isn't stored, because toUtf8()
// writes the custom category there for each event. Lines with another number of fields go to
// unreadLines, while blank ones are dropped.
PreferencePaneHistoryCustomEventsFile PreferencePaneHistoryCustomEventsFile::fromText(const QString &text)
{
    PreferencePaneHistoryCustomEventsFile file;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Text that ends in a line feed splits into one extra, empty element: "x\n" gives "x" and
        // "".
        if (i == lines.size() - 1 && line.isEmpty())
            break; // after the final line feed
        // A line that ended in CR LF: the CR is no part of the link.
        const QString content = line.endsWith(u'\r') ? line.chopped(1) : line;
        const QStringList fields = content.split(u'\t');
        if (fields.size() != 5) {
            if (!content.trimmed().isEmpty())
                file.unreadLines.append(line); // kept as it was
            continue;
        }
        file.events.append({fields.at(0), fields.at(1), fields.at(2), fields.at(4)});
    }
    return file;
}

// Fields are cleaned again here because events() hands out the list for direct change, past the
// model's setData(). A tab left in a title would give six fields, and the next read would no
// longer take the line for an event. Unread lines go out unchanged, with a CR they may end in.
QByteArray PreferencePaneHistoryCustomEventsFile::toUtf8() const
{
    QString text;
    for (const PreferencePaneHistoryCustomEvent &event : events)
        text += PreferencePaneHistory::fieldText(event.startDate) + u'\t'
                + PreferencePaneHistory::fieldText(event.endDate) + u'\t'
                + PreferencePaneHistory::fieldText(event.title) + u'\t'
                + HistoryDatabase::CustomCategory + u'\t'
                + PreferencePaneHistory::fieldText(event.link) + u'\n';
    for (const QString &line : unreadLines)
        text += line + u'\n';
    return text.toUtf8();
}

PreferencePaneHistoryCustomEventsFile PreferencePaneHistoryCustomEventsFile::read(const QString &path)
{
    PreferencePaneHistoryCustomEventsFile unreadableFile;
    unreadableFile.unreadable = true;
    QFile file(path);
    // A missing file must be told apart from one that won't open: the first gives an empty list
    // that may be written later, the second sets the flag that makes write() refuse.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return unreadableFile;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    // Decoding replaces bad bytes, so the text would look usable; writing it back would lose the
    // original bytes for good.
    if (decoder.hasError())
        return unreadableFile;
    return fromText(text);
}

Error PreferencePaneHistoryCustomEventsFile::write(const QString &path) const
{
    // Checked before the disk is touched. The list is empty in this state, and writing it would
    // wipe the content that couldn't be read.
    if (unreadable)
        return Error(QStringLiteral("PreferencePaneHistory"), 2,
                     L10n::app("_PreferencePaneHistory_UnreadableFileInformative")
                         .arg(QDir::toNativeSeparators(path)));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray bytes = toUtf8();
    // QSaveFile writes to a temporary file, and commit() puts it in place of the old one. If
    // opening fails, the write is short or the commit fails, the old file stays as it was. A
    // folder that mkpath() couldn't create shows up here as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Error(QStringLiteral("PreferencePaneHistory"), 1,
                     L10n::app("_PreferencePaneHistory_WriteFailedInformative")
                         .arg(QDir::toNativeSeparators(path), file.errorString()));
    return {};
}

// MARK: - Model

PreferencePaneHistory_Model::PreferencePaneHistory_Model(PreferencePaneHistory *pane)
    : QAbstractTableModel(pane)
    , m_pane(pane)
{
}

int PreferencePaneHistory_Model::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent has to give 0.
    return parent.isValid() ? 0 : int(m_pane->events().size());
}

int PreferencePaneHistory_Model::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PreferencePaneHistory_Model::headerData(int section, Qt::Orientation orientation,
                                                 int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case StartColumn: return L10n::app("_PreferencePaneHistory_ColumnStart");
    case EndColumn: return L10n::app("_PreferencePaneHistory_ColumnEnd");
    case TitleColumn: return L10n::app("_PreferencePaneHistory_ColumnTitle");
    case LinkColumn: return L10n::app("_PreferencePaneHistory_ColumnLink");
    default: return {};
    }
}

QVariant PreferencePaneHistory_Model::data(const QModelIndex &index, int role) const
{
    // The row is checked against the list because callers can shorten it through events() before
    // the model is reloaded.
    if (!index.isValid() || index.row() >= m_pane->events().size()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const PreferencePaneHistoryCustomEvent &event = m_pane->events().at(index.row());
    switch (index.column()) {
    case StartColumn: return event.startDate;
    case EndColumn: return event.endDate;
    case TitleColumn: return event.title;
    case LinkColumn: return event.link;
    default: return {};
    }
}

Qt::ItemFlags PreferencePaneHistory_Model::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                           : Qt::NoItemFlags;
}

bool PreferencePaneHistory_Model::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_pane->events().size())
        return false;
    PreferencePaneHistoryCustomEvent &event = m_pane->events()[index.row()];
    // Cleaned on entry as well as on writing, so the table shows the text that the file will hold.
    const QString text = PreferencePaneHistory::fieldText(value.toString());
    switch (index.column()) {
    case StartColumn: event.startDate = text; break;
    case EndColumn: event.endDate = text; break;
    case TitleColumn: event.title = text; break;
    case LinkColumn: event.link = text; break;
    default: return false;
    }
    Q_EMIT dataChanged(index, index);
    // An edited link can change whether the open button applies, though the selection stays the
    // same.
    m_pane->eventsChanged();
    return true;
}

// MARK: - Pane

PreferencePaneHistory::PreferencePaneHistory() = default;

PreferencePaneHistory::~PreferencePaneHistory()
{
    // In a destructor the call runs this class's own teardown(), which goes on to the base class.
    teardown();
}

void PreferencePaneHistory::teardown()
{
    // A list read during the pane's life is not lost with it.
    if (m_hasRead) {
        // Cleared before the write, so the destructor doesn't write a second time after an
        // explicit teardown(). Unlike store(), this path shows no alert and starts no rebuild.
        m_hasRead = false;
        m_file.write(filePath());
    }
    if (m_alert) {
        m_alert->teardown();
        m_alert.reset();
    }
    PreferencePane::teardown();
}

QString PreferencePaneHistory::filePath() const
{
    return m_filePath.isEmpty() ? HistoryDatabase::customHistoryEventsFilePath() : m_filePath;
}

// Replaces character by character, so the length stays the same: a CR LF pair becomes two spaces.
// These characters separate fields and lines in the file, which has no escape for them.
QString PreferencePaneHistory::fieldText(const QString &typed)
{
    QString text = typed;
    for (QChar &c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

bool PreferencePaneHistory::isOpenableLink(const QString &link)
{
    // Strict mode rejects malformed text instead of repairing it. A host name typed without a
    // scheme parses as a path, so its host is empty and it is refused, as are file and mailto
    // links.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void PreferencePaneHistory::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(680, 420));
    if (view->layout())
        return;
    QVBoxLayout *layout = PreferencePaneControls::paneLayout(view);
    layout->addWidget(
        PreferencePaneControls::explanation(L10n::app("_PreferencePaneHistory_Explanation"), view));
    m_table = new AquaSelectionTableView(view);
    m_table->setObjectName(QStringLiteral("historyTableView"));
    m_model = new PreferencePaneHistory_Model(this);
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    m_table->horizontalHeader()->setSectionResizeMode(PreferencePaneHistory_Model::TitleColumn,
                                                      QHeaderView::Stretch);
    m_table->setColumnWidth(PreferencePaneHistory_Model::StartColumn, 110);
    m_table->setColumnWidth(PreferencePaneHistory_Model::EndColumn, 110);
    m_table->setColumnWidth(PreferencePaneHistory_Model::LinkColumn, 180);
    // The selection model exists only once setModel() has run, so this connection has to follow
    // it.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PreferencePaneHistory::updateButtons);
    layout->addWidget(m_table, 1);

    auto *buttons = new QHBoxLayout;
    auto *addButton = new QPushButton(L10n::app("_PreferencePaneHistory_AddButton"), view);
    addButton->setObjectName(QStringLiteral("addButton"));
    connect(addButton, &QPushButton::clicked, this, &PreferencePaneHistory::add);
    buttons->addWidget(addButton);
    m_removeButton = new QPushButton(L10n::core("_Common_RemoveButton", "CoreCommon"), view);
    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    connect(m_removeButton, &QPushButton::clicked, this, &PreferencePaneHistory::remove);
    buttons->addWidget(m_removeButton);
    m_openLinkButton = new QPushButton(L10n::app("_PreferencePaneHistory_OpenLinkButton"), view);
    m_openLinkButton->setObjectName(QStringLiteral("openLinkButton"));
    connect(m_openLinkButton, &QPushButton::clicked, this, &PreferencePaneHistory::openLink);
    buttons->addWidget(m_openLinkButton);
    buttons->addStretch(1);
    auto *saveButton = new QPushButton(L10n::app("_PreferencePaneHistory_SaveButton"), view);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    connect(saveButton, &QPushButton::clicked, this, &PreferencePaneHistory::save);
    buttons->addWidget(saveButton);
    layout->addLayout(buttons);
    updateButtons();
}

void PreferencePaneHistory::update()
{
    PreferencePane::update();
    // Replaces the list in memory, including changes not yet stored. An unreadable file also
    // counts as read: a later store() then reaches write(), gets its error and tells the user.
    m_file = PreferencePaneHistoryCustomEventsFile::read(filePath());
    m_hasRead = true;
    if (m_model)
        m_model->reload();
    // A model reset clears the selection without sending selectionChanged, so the buttons have to
    // be brought up to date by hand.
    updateButtons();
}

void PreferencePaneHistory::paneWillBeRemoved()
{
    store();
    PreferencePane::paneWillBeRemoved();
}

void PreferencePaneHistory::save()
{
    store();
}

// The order matters: ending the open cell edit sends its text through setData() into m_file, and
// only then is the list written. The database is rebuilt after a successful write, since it
// collects its events from files.
void PreferencePaneHistory::store()
{
    // An edit in progress ends (and is stored) when its editor loses the focus.
    if (QWidget *focus = QApplication::focusWidget(); m_table && focus && m_table->isAncestorOf(focus))
        m_table->setFocus();
    if (!m_hasRead)
        return;
    if (const Error error = m_file.write(filePath())) {
        // An alert from an earlier failure may still be open, so it is closed before its object is
        // replaced.
        if (m_alert)
            m_alert->teardown();
        m_alert = std::make_unique<AlertPresenter>();
        m_alert->setMessageText(L10n::app("_PreferencePaneHistory_WriteFailedMessage"));
        m_alert->setInformativeText(error.localizedDescription());
        m_alert->addButtonWithTitle(L10n::core("_Common_OKButton", "CoreCommon"));
        m_alert->beginSheetModalForWindow(contentView() ? contentView()->window() : nullptr,
                                          [](int) {});
        return;
    }
    HistoryDatabase::sharedHistoryDatabase().collectFilesAndRebuildDatabase(false);
}

AlertPresenter *PreferencePaneHistory::openAlert() const
{
    // The object stays after the user closes the alert, until the next failure or teardown(), so
    // its existence alone doesn't mean that it is showing.
    return m_alert && m_alert->isOpen() ? m_alert.get() : nullptr;
}

void PreferencePaneHistory::add()
{
    PreferencePaneHistoryCustomEvent event;
    event.title = L10n::core("_Common_UnnamedTitle", "CoreCommon");
    m_file.events.append(event);
    if (m_model) {
        m_model->reload();
        // The new event is last: with three events before, the size is now 4 and row 3 is
        // selected. The reload must come first, or the table wouldn't know that row.
        m_table->selectRow(int(m_file.events.size()) - 1);
    }
    updateButtons();
}

void PreferencePaneHistory::remove()
{
    if (!m_table)
        return;
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.append(index.row());
    // Highest row first, so that a removal doesn't shift the rows still to go. With rows 1 and 3
    // selected, removing 1 first would move the old row 3 to 2, and the wrong event would go next.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        if (row >= 0 && row < m_file.events.size())
            m_file.events.removeAt(row);
    m_model->reload();
    updateButtons();
}

void PreferencePaneHistory::openLink()
{
    if (!m_table)
        return;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.size() != 1 || rows.first().row() >= m_file.events.size())
        return;
    const QString link = m_file.events.at(rows.first().row()).link.trimmed();
    // Tested again here because this method is public and can be called while the button is
    // disabled. The link is parsed in the same strict mode as in the test.
    if (isOpenableLink(link))
        QDesktopServices::openUrl(QUrl(link, QUrl::StrictMode));
}

void PreferencePaneHistory::eventsChanged()
{
    updateButtons();
}

void PreferencePaneHistory::updateButtons()
{
    // loadNib() creates the table and both buttons together, so the table stands for all three.
    // Before that, add() and eventsChanged() can still call this and nothing happens.
    if (!m_table)
        return;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    m_removeButton->setEnabled(!rows.isEmpty());
    // Opening needs exactly one selected row with a web link, the same conditions that openLink()
    // applies.
    m_openLinkButton->setEnabled(rows.size() == 1 && rows.first().row() < m_file.events.size()
                                 && isOpenableLink(m_file.events.at(rows.first().row()).link));
}
