/*
 * Builds the option form of the GEDCOM export pane, keeps its controls in step with stored
 * preferences, and runs the export to a plain file or a zip archive. A user's click writes a
 * preference, and a preference change comes back through preferenceValueForKeyHasBeenChanged to
 * refresh the control and whatever depends on it; m_refreshing stops that refresh from writing
 * again. The chosen persons are kept apart from the preferences, as IDs that are looked up in the
 * context when needed. Both export buttons go through runExportFlow, and the archive export reuses
 * the plain file export inside a temporary folder. The form must exist before nibDidLoad fills and
 * refreshes it.
 */
#include "publishing/ExportGEDCOMPane.h"

#include "core/database/DatabasesManager.h"
#include "core/gedcom/GedZipCreator.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneDocument.h"
#include "panes/ProgressWindow.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "publishing/GedcomCustomEncodingSheet.h"
#include "publishing/PublishingSavePanel.h"
#include "stats/TovaneStats.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

namespace {

// These strings serve as keys of m_controls and as the tail of the names built by globalKeyForKey.
// Changing one makes the pane look under a new name, so a value saved under the old one is no
// longer found.
const QString PersonsToExportKey = QStringLiteral("personsToExport");
// Used to announce a change of the chosen persons. The choice itself lives in m_selectedPersonIDs,
// and no value is written under this key here.
const QString SelectedPersonsToExportKey = QStringLiteral("selectedPersonsToExport");
const QString EncodingKey = QStringLiteral("encoding");
const QString LineFeedKey = QStringLiteral("lineFeed");
const QString GedcomVersionKey = QStringLiteral("gedcomVersion");
const QString PictureFormatKey = QStringLiteral("pictureFormat");
const QString DateFormatModeKey = QStringLiteral("dateFormatMode");
const QString ExportAudioKey = QStringLiteral("exportAudio");
const QString ExportVideosKey = QStringLiteral("exportVideos");
const QString ExportURLsKey = QStringLiteral("exportURLs");
const QString ExportPDFsKey = QStringLiteral("exportPDFs");
const QString ExportNotesKey = QStringLiteral("exportNotes");
const QString HidePrivateInfoKey = QStringLiteral("hidePrivateInfo");
const QString HideLivingPersonsInfoKey = QStringLiteral("hideLivingPersonsInfo");

const QString GedcomExtension = QStringLiteral("ged");
const QString ZipExtension = QStringLiteral("zip");
// Names the folder entry handed to saveGEDCOMFileToURL for an archive, so the name of the GEDCOM
// file derives from it too.
const QString GedZipFolderName = QStringLiteral("gedcom");

// The rounded plate the options sit on, over the pane's tinted background.
class ExportGEDCOMPane_CardView : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::Window);
        // Slightly see-through, so a little of the pane's tint shows through the plate.
        fill.setAlphaF(0.94f);
        QColor border = palette().color(QPalette::WindowText);
        border.setAlphaF(0.12f);
        QPainterPath path;
        // A pen of width 1 is centred on the path, so the half-unit inset keeps the border inside
        // the widget and on whole units. On a card 600 wide the path runs from 0.5 to 599.5 and
        // its stroke covers 0 to 1 and 599 to 600; without the inset half the line would be
        // clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.fillPath(path, fill);
        painter.setPen(QPen(border, 1));
        painter.drawPath(path);
    }
};

} // namespace

// The preference stores a position in this list, not the encoding constant, so reordering or
// inserting entries changes the meaning of values already saved: a stored 2 gives Ascii. Utf8 must
// stay first, because gedcomVersionChanged writes 0 to select it.
const QList<int> &ExportGEDCOMPane::encodingTable()
{
    static const QList<int> table = {GedcomEncoding::Utf8, GedcomEncoding::Utf16,
                                     GedcomEncoding::Ascii, GedcomEncoding::MacRoman,
                                     GedcomEncoding::WindowsLatin1};
    return table;
}

ExportGEDCOMPane::ExportGEDCOMPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
}

ExportGEDCOMPane::~ExportGEDCOMPane()
{
    // Inside a destructor this resolves to this class's own teardown. If the pane was already torn
    // down, m_tornDown turns the call into a no-op.
    teardown();
}

QString ExportGEDCOMPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app("_ExportGEDCOMPaneName");
}

QImage ExportGEDCOMPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("GedcomExportMaskIcon"));
}

QVariant ExportGEDCOMPane::paneClassDefaultValueForKey(const QString &key)
{
    // This number is matched against the pop-up's item data, which are GedcomExporter picture
    // constants, and not against a row position.
    if (key == PictureFormatKey)
        return 2;
    if (key == ExportAudioKey || key == ExportVideosKey || key == ExportURLsKey ||
        key == ExportPDFsKey || key == ExportNotesKey)
        return true;
    if (key == HidePrivateInfoKey || key == HideLivingPersonsInfoKey)
        return false;
    // Zero has a meaning for each key: everyone for the persons, the first entry of encodingTable
    // for the encoding, CR LF for the line feed. Keys not handled here fall through to the base
    // class.
    if (key == PersonsToExportKey || key == EncodingKey || key == LineFeedKey ||
        key == GedcomVersionKey || key == DateFormatModeKey)
        return 0;
    return BaseFunctionPaneController::paneClassDefaultValueForKey(key);
}

QString ExportGEDCOMPane::documentFilePath() const
{
    // The package path wins over the container's document path, which is the fallback when there
    // is no context, no package or an empty package path.
    if (ManagedObjectContext *context = managedObjectContext())
        if (CoreDataPackageController *package = context->coreDataPackageController())
            if (!package->packagePath().isEmpty())
                return package->packagePath();
    PathPaneContainerController *container = pathPaneContainerController();
    return container && container->document() ? container->document()->filePath() : QString();
}

QString ExportGEDCOMPane::globalKeyForKey(const QString &key) const
{
    const QString path = documentFilePath();
    // Without a file the name carries no path, so documents that have none share one set of
    // options.
    if (path.isEmpty())
        return QStringLiteral("%1__%2").arg(nameForSavingPreferences(), key);
    // The three-argument form of arg() fills the placeholders in one pass, so a path that itself
    // contains "%2" is not expanded again. Chained arg() calls would corrupt such a path.
    return QStringLiteral("%1__%2_%3").arg(path, nameForSavingPreferences(), key);
}

void ExportGEDCOMPane::preferenceValueForKeyHasBeenChanged(const QString &key)
{
    BaseFunctionPaneController::preferenceValueForKeyHasBeenChanged(key);
    // The control is brought up to date first, then the parts derived from the value. The refresh
    // runs under m_refreshing, so it does not store the value a second time.
    refreshControlForKey(key);
    if (key == SelectedPersonsToExportKey || key == PersonsToExportKey)
        updatePersonsCountLabel();
    else if (key == GedcomVersionKey)
        gedcomVersionChanged();
}

void ExportGEDCOMPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
}

// Can run well before the destructor, and more than once. The flag is set before any other work,
// so a nested or repeated call returns at once.
void ExportGEDCOMPane::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_selectedPersonIDs.clear();
    if (m_personSelectionSheet) {
        // The sheet holds this pane as its delegate, so it is torn down before the pane lets go of
        // it.
        m_personSelectionSheet->teardown();
        m_personSelectionSheet.reset();
    }
    // The connected lambda uses this pane. Cutting it here stops count updates between teardown
    // and destruction; a connection that was never made is simply ignored.
    QObject::disconnect(m_contextConnection);
    BaseFunctionPaneController::teardown();
}

// ---- Views ---------------------------------------------------------------------------------

QComboBox *ExportGEDCOMPane::addPopup(const QString &key, const QList<QPair<QString, int>> &items)
{
    // Created without a parent: adding it to a grid makes it a child of the widget that owns the
    // grid.
    auto *popup = new QComboBox;
    for (const auto &item : items)
        popup->addItem(item.first, item.second);
    m_controls.insert(key, popup);
    // The signal activated comes from a user's choice and not from setCurrentIndex. The value
    // stored is the item's data, so the order of rows can differ from the stored numbers.
    connect(popup, &QComboBox::activated, this, [this, popup, key](int index) {
        if (!m_refreshing && index >= 0)
            setPreferenceValue(key, popup->itemData(index).toInt());
    });
    return popup;
}

QCheckBox *ExportGEDCOMPane::addCheckBox(const QString &key, const QString &title)
{
    auto *box = new QCheckBox(title);
    m_controls.insert(key, box);
    // Unlike a pop-up's activated, toggled also fires when code calls setChecked. The m_refreshing
    // test is therefore what keeps refreshControlForKey from storing the value it has just read.
    connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
        if (!m_refreshing)
            setPreferenceValue(key, on);
    });
    return box;
}

QWidget *ExportGEDCOMPane::controlForKey(const QString &key) const
{
    // A missing key gives null, and so does a control that has been destroyed, because the map
    // holds QPointers. The persons option gives null as well: its radio buttons are not in the
    // map.
    return m_controls.value(key);
}

bool ExportGEDCOMPane::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(24, 24, 24, 24);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *card = new ExportGEDCOMPane_CardView(content);
    card->setMinimumWidth(540);
    card->setMaximumWidth(660);
    row->addWidget(card, 3);
    row->addStretch(1);
    // Spare height is split 1 to 2, which places the card above the middle: with 300 to spare, 100
    // goes above and 200 below.
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(2);

    // One grid, labels right-aligned in the first column, so every group lines up.
    auto *grid = new QGridLayout(card);
    grid->setContentsMargins(28, 22, 28, 20);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(7);
    grid->setColumnStretch(1, 1);
    int line = 0;
    // Leaves the row counter alone, so the label shares its row with the field added next. A label
    // must therefore be followed by addField, which moves on to the next row.
    const auto addLabel = [&](const QString &text) {
        auto *label = new QLabel(text, card);
        grid->addWidget(label, line, 0, Qt::AlignRight | Qt::AlignVCenter);
    };
    // Used without addLabel, this leaves the first column empty and the field lines up under the
    // one above.
    const auto addField = [&](QWidget *field) {
        grid->addWidget(field, line++, 1, Qt::AlignLeft | Qt::AlignVCenter);
    };
    const auto addRow = [&](const QString &label, QWidget *field) {
        addLabel(label);
        addField(field);
    };
    const auto addSeparator = [&] {
        auto *separator = new QFrame(card);
        separator->setFrameShape(QFrame::HLine);
        separator->setFrameShadow(QFrame::Plain);
        QPalette palette = separator->palette();
        QColor color = palette.color(QPalette::WindowText);
        color.setAlphaF(0.15f);
        palette.setColor(QPalette::WindowText, color);
        separator->setPalette(palette);
        grid->addWidget(separator, line++, 0, 1, 2);
    };

    // Persons
    m_allPersonsRadio = new QRadioButton(L10n::app("_ExportGEDCOMPane_AllPersons"), card);
    m_selectedPersonsRadio = new QRadioButton(L10n::app("_ExportGEDCOMPane_SelectedPersons"), card);
    // The ids 0 and 1 are the values stored for the persons option. The explicit group is needed
    // because the second button ends up inside selectedRow: buttons under different parents do not
    // exclude one another by themselves.
    auto *group = new QButtonGroup(card);
    group->addButton(m_allPersonsRadio, 0);
    group->addButton(m_selectedPersonsRadio, 1);
    // The group's idClicked reports clicks and not setChecked, so a refresh does not come through
    // here.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        if (!m_refreshing)
            setPreferenceValue(PersonsToExportKey, id);
    });
    addRow(L10n::app("_ExportGEDCOMPane_PersonsSection"), m_allPersonsRadio);
    auto *selectedRow = new QWidget(card);
    auto *selectedLayout = new QHBoxLayout(selectedRow);
    selectedLayout->setContentsMargins(0, 0, 0, 0);
    selectedLayout->addWidget(m_selectedPersonsRadio);
    m_selectPersonsButton =
        new QPushButton(L10n::app("_ExportGEDCOMPane_SelectPersonsButton"), selectedRow);
    connect(m_selectPersonsButton, &QPushButton::clicked, this,
            &ExportGEDCOMPane::selectPersonsToExport);
    selectedLayout->addWidget(m_selectPersonsButton);
    addField(selectedRow);
    m_personsCountToExportLabel = new QLabel(card);
    QFont countFont = m_personsCountToExportLabel->font();
    countFont.setBold(true);
    m_personsCountToExportLabel->setFont(countFont);
    addField(m_personsCountToExportLabel);
    addSeparator();

    // Format
    m_gedcomVersionPopupButton = addPopup(GedcomVersionKey, {});
    addRow(L10n::app("_ExportGEDCOMPane_GedcomVersionLabel"), m_gedcomVersionPopupButton);
    QList<QPair<QString, int>> encodings;
    // Both the row and the item data are the table index, so the stored number leads straight back
    // to encodingTable when exporting.
    for (int index = 0; index < encodingTable().size(); ++index)
        encodings.append({GedcomCustomEncodingSheet::localizedStringForEncoding(
                              quint32(encodingTable().at(index))),
                          index});
    m_characterEncodingPopupButton = addPopup(EncodingKey, encodings);
    addRow(L10n::app("_ExportGEDCOMPane_EncodingLabel"), m_characterEncodingPopupButton);
    addRow(L10n::app("_ExportGEDCOMPane_LineFeedLabel"),
           addPopup(LineFeedKey, {{L10n::app("_ExportGEDCOMPane_LineFeedCrLf"), 0},
                                  {L10n::app("_ExportGEDCOMPane_LineFeedLf"), 1},
                                  {L10n::app("_ExportGEDCOMPane_LineFeedCr"), 2}}));
    addRow(L10n::app("_ExportGEDCOMPane_DateFormatLabel"),
           addPopup(DateFormatModeKey, {{L10n::app("_ExportGEDCOMPane_DateFormatGedcom"),
                                         GedcomExporter::DateFormatGedcom},
                                        {L10n::app("_ExportGEDCOMPane_DateFormatAsEntered"),
                                         GedcomExporter::DateFormatAsEntered}}));
    addSeparator();

    // Media
    addRow(L10n::app("_ExportGEDCOMPane_PicturesLabel"),
           addPopup(
               PictureFormatKey,
               {{L10n::app("_ExportGEDCOMPane_PicturesNone"), GedcomExporter::PicturesNone},
                {L10n::app("_ExportGEDCOMPane_PicturesLinkOnly"), GedcomExporter::PicturesLinkOnly},
                {L10n::app("_ExportGEDCOMPane_PicturesWithFiles"),
                 GedcomExporter::PicturesWithFiles}}));
    auto *mediaBoxes = new QWidget(card);
    auto *mediaGrid = new QGridLayout(mediaBoxes);
    mediaGrid->setContentsMargins(0, 0, 0, 0);
    mediaGrid->setHorizontalSpacing(24);
    mediaGrid->addWidget(addCheckBox(ExportAudioKey, L10n::app("_ExportGEDCOMPane_ExportAudio")), 0,
                         0);
    mediaGrid->addWidget(addCheckBox(ExportVideosKey, L10n::app("_ExportGEDCOMPane_ExportVideos")),
                         0, 1);
    mediaGrid->addWidget(addCheckBox(ExportURLsKey, L10n::app("_ExportGEDCOMPane_ExportURLs")), 1,
                         0);
    mediaGrid->addWidget(addCheckBox(ExportPDFsKey, L10n::app("_ExportGEDCOMPane_ExportPDFs")), 1,
                         1);
    addRow(L10n::app("_ExportGEDCOMPane_MediaSection"), mediaBoxes);
    addSeparator();

    // Content
    addRow(L10n::app("_ExportGEDCOMPane_ContentSection"),
           addCheckBox(ExportNotesKey, L10n::app("_ExportGEDCOMPane_ExportNotes")));
    // No label, so this box continues the content group opened by the notes box.
    addField(addCheckBox(HidePrivateInfoKey, L10n::app("_ExportGEDCOMPane_HidePrivateInfo")));
    addField(addCheckBox(HideLivingPersonsInfoKey,
                         L10n::app("_ExportGEDCOMPane_HideLivingPersonsInfo")));

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 14, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch(1);
    m_exportGedZipButton = new QPushButton(L10n::app("_ExportGEDCOMPane_ExportGedZipFile"), card);
    m_exportGedcomButton = new QPushButton(L10n::app("_ExportGEDCOMPane_ExportGedcomFile"), card);
    m_exportGedcomButton->setDefault(true);
    connect(m_exportGedZipButton, &QPushButton::clicked, this,
            &ExportGEDCOMPane::startGEDZIPExport);
    connect(m_exportGedcomButton, &QPushButton::clicked, this,
            &ExportGEDCOMPane::startGEDCOMExport);
    buttons->addWidget(m_exportGedZipButton);
    buttons->addWidget(m_exportGedcomButton);
    grid->addLayout(buttons, line++, 0, 1, 2);

    setContentView(content);
    return true;
}

// The order matters. The versions are added before refreshAllControls, since findData finds
// nothing in an empty pop-up. The encoding lock and the persons count follow, because they depend
// on the stored options and not on a change that may never come.
void ExportGEDCOMPane::nibDidLoad()
{
    BaseFunctionPaneController::nibDidLoad();
    m_gedcomVersionPopupButton->clear();
    for (const int version : GedcomExporter::allAvailableGEDCOMVersionEnumNumbers())
        m_gedcomVersionPopupButton->addItem(
            GedcomExporter::localizedStringForGedcomVersion(version), version);
    if (ManagedObjectContext *context = managedObjectContext())
        m_contextConnection = connect(context, &ManagedObjectContext::objectsDidChange, this,
                                      [this] { updatePersonsCountLabel(); });
    refreshAllControls();
    gedcomVersionChanged();
    updatePersonsCountLabel();
}

// Shows the stored value in the key's control without storing it again. A key with no control
// changes nothing.
void ExportGEDCOMPane::refreshControlForKey(const QString &key)
{
    QWidget *control = m_controls.value(key);
    const QVariant value = preferenceValue(key);
    m_refreshing = true;
    if (auto *popup = qobject_cast<QComboBox *>(control)) {
        const int index = popup->findData(value.toInt());
        // A stored number that no item carries leaves the pop-up on its current item, so the
        // display can differ from the preference.
        if (index >= 0)
            popup->setCurrentIndex(index);
    } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
        box->setChecked(value.toBool());
    } else if (key == PersonsToExportKey && m_allPersonsRadio) {
        const int mode = value.toInt();
        // The checked button of an exclusive group ignores setChecked(false). Going from 0 to 1,
        // the first call has no effect and the second one checks its button and releases the
        // other. A mode such as 5 leaves the buttons as they were.
        m_allPersonsRadio->setChecked(mode == 0);
        m_selectedPersonsRadio->setChecked(mode == 1);
    }
    m_refreshing = false;
}

void ExportGEDCOMPane::refreshAllControls()
{
    for (auto it = m_controls.constBegin(); it != m_controls.constEnd(); ++it)
        refreshControlForKey(it.key());
    // The radio buttons are not in m_controls, so the loop above does not reach them.
    refreshControlForKey(PersonsToExportKey);
}

// ---- Persons -------------------------------------------------------------------------------

ObjectList ExportGEDCOMPane::selectedPersons() const
{
    ObjectList persons;
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return persons;
    // Persons deleted since the choice are dropped.
    for (const QString &id : m_selectedPersonIDs) {
        // Looking up by ID on each call means no person pointer is held between calls. IDs that no
        // longer match are skipped but stay in the list, so a person who comes back under the same
        // ID counts again.
        BaseObject *person = context->objectForID(id);
        if (person && !person->isDeleted() && person->isKindOfEntity(QStringLiteral("Person")))
            persons.push_back(person);
    }
    return persons;
}

void ExportGEDCOMPane::setSelectedPersons(const ObjectList &persons)
{
    // The new list replaces the old one. Null entries and repeats are skipped and the first
    // position is kept: A, B, A gives A, B. Without a context the choice ends up empty.
    m_selectedPersonIDs.clear();
    if (ManagedObjectContext *context = managedObjectContext())
        for (BaseObject *person : persons)
            if (person && !m_selectedPersonIDs.contains(context->idForObject(person)))
                m_selectedPersonIDs << context->idForObject(person);
    // The choice is not a stored preference, so its change has to be announced by hand. The list
    // is already filled at this point, and an observer that reads it gets the new choice.
    announceWillChangeValueForKey(SelectedPersonsToExportKey);
    announceDidChangeValueForKey(SelectedPersonsToExportKey);
    updatePersonsCountLabel();
}

void ExportGEDCOMPane::selectPersonsToExport()
{
    ManagedObjectContext *context = managedObjectContext();
    QWidget *window = windowForSheets();
    if (!context || !window)
        return;
    // A chooser left from an earlier click is torn down before its pointer is replaced, so at most
    // one is held.
    if (m_personSelectionSheet)
        m_personSelectionSheet->teardown();
    m_personSelectionSheet = std::make_shared<PersonGroupSelectionSheet>(context);
    m_personSelectionSheet->setPersonGroupSelectionSheetDelegate(this);
    m_personSelectionSheet->openAsSheetModalForWindow(window);
    // Starts the chooser from the current choice, without persons who have since been deleted.
    m_personSelectionSheet->setSelectedPersons(selectedPersons());
}

void ExportGEDCOMPane::personGroupSelectionSheetWillClose(PersonGroupSelectionSheet *sheet)
{
    // What the sheet holds at closing replaces the whole choice, so closing it with nobody
    // selected clears it.
    if (sheet)
        setSelectedPersons(sheet->selectedPersons());
}

ObjectList ExportGEDCOMPane::personsSelectedForExport() const
{
    // The cast lets this const method call preferenceValue.
    const int mode =
        const_cast<ExportGEDCOMPane *>(this)->preferenceValue(PersonsToExportKey).toInt();
    ManagedObjectContext *context = managedObjectContext();
    if (mode == 0)
        return context ? context->allPersonsInContext() : ObjectList();
    if (mode == 1)
        return selectedPersons();
    // An unknown mode exports nobody, and saveGEDCOMFileToURL turns that into an error.
    return {};
}

int ExportGEDCOMPane::personsCountToExport() const
{
    const int mode =
        const_cast<ExportGEDCOMPane *>(this)->preferenceValue(PersonsToExportKey).toInt();
    // Asks the context for a number instead of building a list of everyone, since the label is
    // recomputed after each reported change of the context.
    if (mode == 0) {
        ManagedObjectContext *context = managedObjectContext();
        return context ? context->personCountInContext() : 0;
    }
    return int(personsSelectedForExport().size());
}

void ExportGEDCOMPane::updatePersonsCountLabel()
{
    // The label is null until the form is built and again once it is destroyed, while changes can
    // be reported at either time.
    if (!m_personsCountToExportLabel)
        return;
    const int count = personsCountToExport();
    m_personsCountToExportLabel->setText(
        count == 1
            ? L10n::app("_ExportGEDCOMPane_OnePersonToExportLabel")
            : L10n::app("_ExportGEDCOMPane_PersonsToExportLabel").arg(QLocale().toString(count)));
}

void ExportGEDCOMPane::gedcomVersionChanged()
{
    const int version = preferenceValue(GedcomVersionKey).toInt();
    if (version == int(GedcomVersion::Gedcom70)) {
        if (m_characterEncodingPopupButton)
            m_characterEncodingPopupButton->setEnabled(false);
        // Index 0 is Utf8 in encodingTable, so the export itself uses it and not just the locked
        // pop-up. The earlier encoding is not remembered: from index 4 (WindowsLatin1), a switch
        // to 7.0 and back to 5.5.1 leaves 0. The test avoids a needless preference change.
        if (preferenceValue(EncodingKey).toInt() != 0)
            setPreferenceValue(EncodingKey, 0);
    } else if (version == int(GedcomVersion::Gedcom551)) {
        // Unlocks the pop-up. A version other than these two leaves its state as it was.
        if (m_characterEncodingPopupButton)
            m_characterEncodingPopupButton->setEnabled(true);
    }
}

// ---- Export --------------------------------------------------------------------------------

QWidget *ExportGEDCOMPane::windowForSheets() const
{
    QWidget *view = contentView();
    return view ? view->window() : nullptr;
}

void ExportGEDCOMPane::presentError(const Error &error)
{
    PublishingSavePanel::showAlertSheet(windowForSheets(), error.localizedDescription(),
                                        error.localizedRecoverySuggestion());
}

// The handler is called once, before this method returns, with either answer. A choice whose
// persons have all been deleted counts as empty, because selectedPersons drops them.
void ExportGEDCOMPane::checkIfGedcomExportIsPossibleWithCompletionHandler(
    const std::function<void(bool possible)> &completionHandler)
{
    const int mode = preferenceValue(PersonsToExportKey).toInt();
    ManagedObjectContext *context = managedObjectContext();
    bool possible = true;
    if (mode == 0 && (!context || !context->anyPersonInContextPresent())) {
        PublishingSavePanel::showAlertSheet(
            windowForSheets(), L10n::app("_ExportGEDCOMPane_NoPersonsPresentAlertMessage"),
            L10n::app("_ExportGEDCOMPane_NoPersonsPresentAlertInformative"));
        possible = false;
    } else if (mode == 1 && selectedPersons().empty()) {
        PublishingSavePanel::showAlertSheet(
            windowForSheets(), L10n::app("_ExportGEDCOMPane_NoPersonsSelectedAlertMessage"),
            L10n::app("_ExportGEDCOMPane_NoPersonsSelectedAlertInformative"));
        possible = false;
    } else if (mode != 0 && mode != 1) {
        // An unknown mode is refused without an alert.
        possible = false;
    }
    if (completionHandler)
        completionHandler(possible);
}

ExportGEDCOMPane::SavedGedcomFile
ExportGEDCOMPane::saveGEDCOMFileToURL(const QString &path, ProgressWindowProtocol *progressWindow,
                                      bool closeProgressWindowAfterExport)
{
    SavedGedcomFile saved;
    QString filePath = path;
    // In the sandbox the given path becomes a folder and the file goes inside it under the same
    // name: "work/gedcom" becomes "work/gedcom/gedcom.ged". Elsewhere the path goes to the
    // exporter as it is.
    if (DatabasesManager::isRunningInSandbox()) {
        QDir().mkpath(path);
        filePath =
            QDir(path).filePath(QFileInfo(path).fileName() + QLatin1Char('.') + GedcomExtension);
    }
    ManagedObjectContext *context = managedObjectContext();
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    std::unique_ptr<GedcomExporter> exporter;
    // The package is preferred, and a context without one can still be exported. With neither
    // there is no exporter, and the caller gets NothingToExport.
    if (package)
        exporter = std::make_unique<GedcomExporter>(filePath, package);
    else if (context)
        exporter = std::make_unique<GedcomExporter>(filePath, context);
    if (!exporter) {
        saved.error = Error(GedcomExporter::ErrorDomain, GedcomExporter::NothingToExport,
                            L10n::app("_ExportGEDCOMPane_NoPersonsPresentAlertMessage"));
        return saved;
    }
    exporter->setProgressWindow(progressWindow, closeProgressWindowAfterExport);
    const int mode = preferenceValue(PersonsToExportKey).toInt();
    // Sources and stories are requested as a whole only when everyone is exported.
    if (mode == 0) {
        exporter->useAllSources();
        exporter->useAllStories();
    }
    const int encoding = preferenceValue(EncodingKey).toInt();
    // An index outside the table leaves the exporter's own encoding in place instead of reading
    // past the list.
    if (encoding >= 0 && encoding < encodingTable().size())
        exporter->setEncoding(encodingTable().at(encoding));
    // Read afresh, since persons may have been deleted while the save panel was open, after the
    // first check had passed.
    const ObjectList persons = personsSelectedForExport();
    // An empty list would mean "everyone" to the exporter: a choice whose persons are all gone
    // exports nothing.
    if (mode != 0 && persons.empty()) {
        saved.error = Error(GedcomExporter::ErrorDomain, GedcomExporter::NothingToExport,
                            L10n::app("_ExportGEDCOMPane_NoPersonsSelectedAlertMessage"));
        return saved;
    }
    exporter->setPersonsArray(persons);
    // Unlike the encoding, these numbers need no table: the pop-ups store the values the exporter
    // takes. They must be set before exportGedcom runs.
    exporter->setGedcomVersion(preferenceValue(GedcomVersionKey).toInt());
    exporter->setLineFeedCharater(preferenceValue(LineFeedKey).toInt());
    exporter->setDateFormatMode(preferenceValue(DateFormatModeKey).toInt());
    exporter->setMediaPictureExportMode(preferenceValue(PictureFormatKey).toInt());
    exporter->setExportMediaAudio(preferenceValue(ExportAudioKey).toBool());
    exporter->setExportMediaVideos(preferenceValue(ExportVideosKey).toBool());
    exporter->setExportMediaURLs(preferenceValue(ExportURLsKey).toBool());
    exporter->setExportMediaPDFs(preferenceValue(ExportPDFsKey).toBool());
    exporter->setExportNotes(preferenceValue(ExportNotesKey).toBool());
    exporter->setHideInfoMarkedAsPrivate(preferenceValue(HidePrivateInfoKey).toBool());
    exporter->setHideLivingPersonDetails(preferenceValue(HideLivingPersonsInfoKey).toBool());
    saved.error = exporter->exportGedcom();
    // The paths are read back from the exporter after the run and are filled in even when it
    // failed, so callers must look at error first.
    saved.gedcomFilePath = exporter->filePath();
    saved.mediaFolderPath = exporter->mediaFolderPath();
    return saved;
}

Error ExportGEDCOMPane::saveGEDZIPFileToURL(const QString &zipPath,
                                            ProgressWindowProtocol *progressWindow)
{
    // Private to this user, and removed with everything in it when this returns.
    QTemporaryDir workFolder(QDir(DatabasesManager::pathToArborloreTempFolder())
                                 .filePath(QStringLiteral("GedZipExport-XXXXXX")));
    if (!workFolder.isValid())
        return Error(GedZipCreator::ErrorDomain, GedZipCreator::CannotWriteArchive,
                     L10n::app("_ExportGEDCOMPane_CannotCreateWorkFolder"))
            .setLocalizedRecoverySuggestion(workFolder.errorString());
    const SavedGedcomFile saved =
        saveGEDCOMFileToURL(workFolder.filePath(GedZipFolderName), progressWindow, false);
    // Returns before the archive step, so a failed export does not touch zipPath.
    if (!saved.error.isNull())
        return saved.error;
    if (progressWindow) {
        progressWindow->setHeadlineTextString(
            L10n::core("_GedcomExportProgressWindowCreatingGedZipFile", "CoreGedcomExporter"));
        progressWindow->setInformativeTextString(QString());
        progressWindow->setProgressTextUnderIndicator(QString());
        // Packing is a second stage with its own scale, so the bar starts again from zero.
        progressWindow->setProgress(0);
    }
    Error result;
    GedZipCreator creator(saved.gedcomFilePath, saved.mediaFolderPath);
    // Both callbacks refer to things that belong to this call, and result is read right after it.
    // This relies on the creator finishing before it returns; a creator working in the background
    // would need another way to hand back its error.
    creator.createGedZipAtURL(
        zipPath,
        [progressWindow](double fraction) {
            if (progressWindow)
                progressWindow->setProgress(float(fraction * 100.0));
        },
        [&result](const Error &error) { result = error; });
    return result;
}

void ExportGEDCOMPane::runExportFlow(
    const QString &extension, const std::function<Error(ExportGEDCOMPane *pane, const QString &path,
                                                        ProgressWindow *progress)> &write)
{
    // The pane may be destroyed while the save panel is open, so the callbacks hold a guarded
    // pointer and test it. The extension and the writer are captured by copy, because the callback
    // can outlive this call.
    QPointer<ExportGEDCOMPane> guard(this);
    checkIfGedcomExportIsPossibleWithCompletionHandler([guard, extension, write](bool possible) {
        if (!possible || !guard)
            return;
        // Suggests the document's name without its last extension: "family.v2.db" gives
        // "family.v2". Without a document the suggestion is empty.
        const QString name = QFileInfo(guard->documentFilePath()).completeBaseName();
        PublishingSavePanel::beginSavePanel(
            guard->windowForSheets(), name, extension, [guard, write](const QString &path) {
                // An empty path means there is nowhere to write, so the flow ends without a
                // message.
                if (path.isEmpty() || !guard)
                    return;
                auto progress = std::make_shared<ProgressWindow>(guard->windowForSheets());
                progress->open();
                // The writer gets a raw pointer that is valid only during this call; the shared
                // pointer here keeps the window alive.
                const Error error = write(guard, path, progress.get());
                // However the writer left it, the window goes before any error shows.
                while (progress->openCount() > 0)
                    progress->close();
                progress->teardown();
                // Tested again, since the pane may have gone away during the write.
                if (guard && !error.isNull())
                    guard->presentError(error);
            });
    });
}

void ExportGEDCOMPane::startGEDCOMExport()
{
    runExportFlow(GedcomExtension,
                  [](ExportGEDCOMPane *pane, const QString &path, ProgressWindow *progress) {
                      // Passing true asks the exporter to close the progress window itself, as
                      // nothing follows the GEDCOM file.
                      return pane->saveGEDCOMFileToURL(path, progress, true).error;
                  });
}

void ExportGEDCOMPane::startGEDZIPExport()
{
    runExportFlow(ZipExtension,
                  [](ExportGEDCOMPane *pane, const QString &path, ProgressWindow *progress) {
                      // The archive writer leaves the window open, and the closing loop in
                      // runExportFlow takes it down.
                      return pane->saveGEDZIPFileToURL(path, progress);
                  });
}

ALR_REGISTER_FUNCTION_PANE(ExportGEDCOMPane)
