/*
 * Runs a three-step assistant that fills a BookGenerator with the settings for a new book. The
 * content view builds every step once as a hidden child of one container; each appearance then
 * loads the defaults, and one step at a time is shown while the window resizes to fit it. Language
 * and kind of book go to the generator as soon as they change, since the third step depends on the
 * kind. The remaining answers stay in the widgets, or as object IDs, until Done writes them and
 * reports to the BooksPane. Teardown detaches pickers and date fields first.
 */
#include "BooksPaneNewBookConfigurationSheet.h"

#include "BooksPane.h"

#include "core/books/BookBaseTemplate.h"
#include "core/books/BookGenerator.h"
#include "core/dates/DateParser.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/reports/LocalizationManager.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/BaseSheetWindow.h"
#include "platform/L10n.h"
#include "stats/TovaneStats.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// Wrapping matters because the steps have a fixed width: a long explanation has to break into
// lines instead of being cut off.
QLabel *explanation(const char *key, QWidget *parent)
{
    auto *label = new QLabel(booksText(key), parent);
    label->setWordWrap(true);
    return label;
}

// Indexed by the book type number, so the order has to match the BookGenerator constants. The
// bounds 0 to 4 are repeated in the two lookup methods and in the loop that fills the popup; a new
// kind means changing all of them, along with the switches over the type.
const char *const BookTypeNameKeys[] = {"_BookType_EmptyBook", "_BookType_PersonBook", "_BookType_FamilyBook",
                                        "_BookType_TimeBasedBook", "_BookType_CompleteBook"};
// Parallel to the names above: the same index has to mean the same kind in both tables.
const char *const BookTypeDescriptionKeys[] = {"_BookType_Description_EmptyBook", "_BookType_Description_PersonBook",
                                               "_BookType_Description_FamilyBook",
                                               "_BookType_Description_TimeBasedBook",
                                               "_BookType_Description_CompleteBook"};

} // namespace

BooksPaneNewBookConfigurationSheet::BooksPaneNewBookConfigurationSheet(BookGenerator *bookGenerator, BooksPane *booksPane,
                                                                       QObject *parent)
    : BaseSheet(parent)
    , m_generator(bookGenerator)
    , m_booksPane(booksPane)
{
}

// A call from a destructor does not reach overrides in subclasses, so this runs the teardown
// below. If the sheet was already torn down, the flag there turns it into a no-op.
BooksPaneNewBookConfigurationSheet::~BooksPaneNewBookConfigurationSheet()
{
    teardown();
}

QString BooksPaneNewBookConfigurationSheet::titleForHeader() const
{
    return booksText("_BooksPaneNewBookSheet_HeaderTitle");
}

// A type outside 0 to 4 yields a null string instead of reading past the table.
QString BooksPaneNewBookConfigurationSheet::bookTypeNameForBookType(int type)
{
    return type >= 0 && type <= 4 ? booksText(BookTypeNameKeys[type]) : QString();
}

QString BooksPaneNewBookConfigurationSheet::bookTypeDescriptionForBookType(int type)
{
    return type >= 0 && type <= 4 ? booksText(BookTypeDescriptionKeys[type]) : QString();
}

// Maps a kind to its third-step view. An unknown type gives null, including the -1 passed when
// there is no generator, and switchToAssistantStep treats null as an empty step of height 0.
QWidget *BooksPaneNewBookConfigurationSheet::settingsViewForBookType(int type) const
{
    switch (type) {
    case BookGenerator::EmptyBook:
        return m_emptyBookView;
    case BookGenerator::PersonBook:
        return m_personBasedBookView;
    case BookGenerator::FamilyBook:
        return m_familyBasedBookView;
    case BookGenerator::TimeBasedBook:
        return m_timeBasedBookView;
    case BookGenerator::CompleteBook:
        return m_completeBookView;
    default:
        return nullptr;
    }
}

// Steps count from 1. The view for step 3 is looked up afresh from the generator's current type,
// so going back, choosing another kind and going forward again shows the matching settings.
QWidget *BooksPaneNewBookConfigurationSheet::viewForAssistantStep(int step) const
{
    if (step == 1)
        return m_baseSettingsView;
    if (step == 2)
        return m_bookTypeView;
    if (step == 3)
        return settingsViewForBookType(m_generator ? m_generator->bookType() : -1);
    return nullptr;
}

// The sheet opens at the size of the first step plus both bars: with the 220 high base step, a
// bottom bar of 50 and a title bar of 30 would give 300. The 200 only stands in while the views do
// not exist yet.
QSize BooksPaneNewBookConfigurationSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const
{
    const QWidget *first = m_baseSettingsView;
    return QSize(Width, (first ? first->height() : 200) + bottomBarHeight + titleBarHeight);
}

// Every step is a child of the container and has a fixed size, which switchToAssistantStep later
// reads to size the container and the window. Steps start hidden so that they don't appear on top
// of each other.
QWidget *BooksPaneNewBookConfigurationSheet::makeStep(int height)
{
    auto *step = new QWidget(m_container);
    step->setFixedSize(Width, height);
    step->hide();
    return step;
}

// Builds the widgets and their connections only. Languages, kinds, dates and the preselected
// person and family are filled in by setupViews, because they depend on the generator and should
// be current when the sheet appears.
void BooksPaneNewBookConfigurationSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    m_container = new QWidget;
    m_container->setFixedWidth(Width);

    // 1: the book's title, subtitle, author, date and language.
    m_baseSettingsView = makeStep(220);
    auto *base = new QFormLayout(m_baseSettingsView);
    base->setContentsMargins(24, 20, 24, 12);
    m_titleField = new QLineEdit(m_baseSettingsView);
    m_subtitleField = new QLineEdit(m_baseSettingsView);
    m_authorField = new QLineEdit(m_baseSettingsView);
    m_dateField = new QLineEdit(m_baseSettingsView);
    m_languagePopup = new QComboBox(m_baseSettingsView);
    base->addRow(booksText("_NewBookSheet_Title"), m_titleField);
    base->addRow(booksText("_NewBookSheet_Subtitle"), m_subtitleField);
    base->addRow(booksText("_NewBookSheet_Author"), m_authorField);
    base->addRow(booksText("_NewBookSheet_Date"), m_dateField);
    base->addRow(booksText("_NewBookSheet_Language"), m_languagePopup);
    // QComboBox::activated fires for the user's choices only, not for setCurrentIndex. Code that
    // sets the index therefore has to call languageChanged itself, as setupViews does; the same
    // holds for the kind popup and bookTypeChanged.
    connect(m_languagePopup, &QComboBox::activated, this, [this] { languageChanged(); });

    // 2: the kind of book.
    m_bookTypeView = makeStep(150);
    auto *kind = new QFormLayout(m_bookTypeView);
    kind->setContentsMargins(24, 20, 24, 12);
    m_bookTypePopup = new QComboBox(m_bookTypeView);
    m_bookTypeDescription = new QLabel(m_bookTypeView);
    m_bookTypeDescription->setWordWrap(true);
    kind->addRow(booksText("_NewBookSheet_BookType"), m_bookTypePopup);
    kind->addRow(QString(), m_bookTypeDescription);
    connect(m_bookTypePopup, &QComboBox::activated, this, [this] { bookTypeChanged(); });

    // 3: one view per kind.
    m_emptyBookView = makeStep(110);
    (new QVBoxLayout(m_emptyBookView))->addWidget(explanation("_NewEmptyBook_AddSkeleton_Description", m_emptyBookView));
    m_emptyBookView->layout()->setContentsMargins(24, 20, 24, 12);

    // Person and family steps share this layout: a read-only field showing the choice and a button
    // that opens the picker. The field can't be typed into because the selection is kept as an
    // object ID, and the text merely displays it.
    const auto chooserView = [this](QWidget *&view, QPointer<QLineEdit> &field, QPointer<QPushButton> &button,
                                    const char *label, const char *description) {
        view = makeStep(160);
        auto *layout = new QFormLayout(view);
        layout->setContentsMargins(24, 20, 24, 12);
        field = new QLineEdit(view);
        field->setReadOnly(true);
        button = new QPushButton(booksText("_NewBookSheet_Choose"), view);
        auto *row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(button);
        layout->addRow(booksText(label), row);
        layout->addRow(QString(), explanation(description, view));
    };
    // The lambda takes a plain QWidget reference, so the view lands in a local first and is then
    // stored in the member.
    QWidget *personView = nullptr;
    chooserView(personView, m_personField, m_personButton, "_NewBookSheet_Person", "_NewPersonBook_SelectPerson_Description");
    m_personBasedBookView = personView;
    connect(m_personButton, &QPushButton::clicked, this, [this] { selectPersonBasedBookStartPerson(); });
    QWidget *familyView = nullptr;
    chooserView(familyView, m_familyField, m_familyButton, "_NewBookSheet_Family", "_NewFamilyBook_SelectFamily_Description");
    m_familyBasedBookView = familyView;
    connect(m_familyButton, &QPushButton::clicked, this, [this] { selectFamilyBasedBookStartFamily(); });

    m_timeBasedBookView = makeStep(210);
    auto *time = new QFormLayout(m_timeBasedBookView);
    time->setContentsMargins(24, 20, 24, 12);
    m_startDateField = new DateTextFieldView(m_timeBasedBookView);
    m_endDateField = new DateTextFieldView(m_timeBasedBookView);
    // Both ends of the time span get identical settings. Range selection is off because each field
    // holds a single date; the span comes from the two fields together.
    for (DateTextFieldView *field : {m_startDateField.data(), m_endDateField.data()}) {
        field->setLook(2);
        field->setIncludedDatePickerShouldAllowRangeSelection(false);
        field->setShowAlertIconForMalformedDates(true);
        field->setShowDatePickerButton(true);
        field->setMinimumHeight(24);
    }
    m_divisionPopup = new QComboBox(m_timeBasedBookView);
    // The number of years is stored as item data next to the translated label. Preselecting and
    // saving go by that data, so wording and order of the entries can change without affecting the
    // generator.
    for (int years : {10, 25, 50, 100})
        m_divisionPopup->addItem(booksText("_NewBookSheet_ChapterDivision_Years").arg(years), years);
    time->addRow(booksText("_NewBookSheet_StartDate"), m_startDateField);
    time->addRow(booksText("_NewBookSheet_EndDate"), m_endDateField);
    time->addRow(booksText("_NewBookSheet_ChapterDivision"), m_divisionPopup);
    time->addRow(QString(), explanation("_NewTimeBasedBook_TimeSpan_Description", m_timeBasedBookView));

    m_completeBookView = makeStep(140);
    auto *complete = new QFormLayout(m_completeBookView);
    complete->setContentsMargins(24, 20, 24, 12);
    m_includedPopup = new QComboBox(m_completeBookView);
    m_includedPopup->addItem(booksText("_NewBookSheet_IncludedPersons_All"), int(BookGenerator::AllPersons));
    m_includedPopup->addItem(booksText("_NewBookSheet_IncludedPersons_Living"), int(BookGenerator::LivingPersons));
    m_includedPopup->addItem(booksText("_NewBookSheet_IncludedPersons_Deceased"), int(BookGenerator::DeceasedPersons));
    complete->addRow(booksText("_NewBookSheet_IncludedPersons"), m_includedPopup);
    complete->addRow(QString(), explanation("_NewCompleteBook_IncludedPersons_Description", m_completeBookView));

    // Starting at the first step's height means that switching to step 1 finds no size difference
    // and leaves the window alone.
    m_container->setFixedHeight(m_baseSettingsView->height());
    setContentView(m_container);

    auto *bar = new QWidget;
    bar->setFixedSize(Width, BottomBarHeight);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(20, 0, 20, 0);
    m_cancelButton = new QPushButton(commonText("_Common_CancelButton"), bar);
    m_previousButton = new QPushButton(commonText("_Common_PreviousButton"), bar);
    m_nextButton = new QPushButton(commonText("_Common_NextButton"), bar);
    m_nextButton->setDefault(true);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch(1);
    buttons->addWidget(m_previousButton);
    buttons->addWidget(m_nextButton);
    // Cancel closes the sheet without informing the pane. Language and kind may already have been
    // set on the generator by then, but the other answers have not been written.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(m_cancelButton); });
    connect(m_previousButton, &QPushButton::clicked, this, [this] { showPreviousView(); });
    connect(m_nextButton, &QPushButton::clicked, this, [this] { showNextView(); });
    setBottomBarContentView(bar);
}

// Defaults are loaded before the step is shown, because showing it also updates the buttons, and
// on the last step their state depends on the kind and the selections.
void BooksPaneNewBookConfigurationSheet::sheetWillAppear()
{
    setupViews();
    switchToAssistantStep(m_currentStep, false);
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("BooksPaneNewBookConfigurationSheet"));
}

// Requires the content view to exist and does nothing without it or without a generator. It runs
// on each appearance, so the popups are cleared before filling; otherwise every entry would be
// listed again the second time.
void BooksPaneNewBookConfigurationSheet::setupViews()
{
    if (!m_generator || !m_languagePopup)
        return;
    // General settings: every report language, the default chosen.
    m_languagePopup->clear();
    for (const QString &identifier : LocalizationManager::availableReportLocalizationIdentifiers())
        m_languagePopup->addItem(LocalizationManager::localizationNameForIdentifier(identifier), identifier);
    // findData returns -1 when the default language is not in the list; setting that index would
    // leave the popup with no language chosen.
    const int language = m_languagePopup->findData(LocalizationManager::defaultLocalizationIdentifier());
    if (language >= 0) {
        m_languagePopup->setCurrentIndex(language);
        languageChanged();
    }
    m_authorField->setPlaceholderText(booksText("_BookAuthorPlaceholderString"));
    m_dateField->setPlaceholderText(DateParser::stringFromDateInDefaultFormat(QDate::currentDate()));
    // The kinds, starting on the person book.
    m_bookTypePopup->clear();
    for (int type = 0; type <= 4; ++type)
        m_bookTypePopup->addItem(bookTypeNameForBookType(type), type);
    // The constant serves directly as an index, which works because the loop above adds the types
    // in numeric order.
    m_bookTypePopup->setCurrentIndex(BookGenerator::PersonBook);
    // Called by hand since setting the index emits no activated signal. Without it the generator
    // would not learn of the preselected kind and the description would not be filled.
    bookTypeChanged();
    // The start person and that person's last family.
    ManagedObjectContext *context = m_generator->managedObjectContext();
    Person *start = context ? context->startPerson() : nullptr;
    setSelectedPerson(start);
    // With no start person, or one without families, the list is empty and null is passed on;
    // back() on an empty list would be undefined.
    const ObjectList families = start ? start->familiesWithPersonAsParent() : ObjectList();
    setSelectedFamily(families.empty() ? nullptr : static_cast<Family *>(families.back()));
    // A century until today, in chapters of fifty years.
    m_startDateField->setDelegate(this);
    m_endDateField->setDelegate(this);
    const QDate today = QDate::currentDate();
    // The dates go in as text in the default format and are parsed again by the completeness check
    // and on saving, so the format written here has to be one DateParser can read. On 1 June 2024
    // the fields would run from 1 June 1924 to 1 June 2024.
    m_startDateField->setStringValue(DateParser::stringFromDateInDefaultFormat(today.addYears(-100)));
    m_endDateField->setStringValue(DateParser::stringFromDateInDefaultFormat(today));
    // Looks up the entry by its data: 50 is the third item added, so index 2.
    m_divisionPopup->setCurrentIndex(m_divisionPopup->findData(50));
    m_includedPopup->setCurrentIndex(m_includedPopup->findData(int(BookGenerator::AllPersons)));
}

// Shows one step, hides the others and resizes the container and window by the difference between
// old and new size. From step 1 (220 high) to step 2 (150 high), dh is -70: the window becomes 70
// lower while its top stays put. A null view gives height 0. The old value of m_currentStep is
// needed until the slide has been set up.
void BooksPaneNewBookConfigurationSheet::switchToAssistantStep(int step, bool animated)
{
    QWidget *view = viewForAssistantStep(step);
    const QSize newSize = view ? view->size() : QSize(Width, 0);
    const QSize oldSize = m_container ? m_container->size() : QSize(Width, 0);
    const int dw = newSize.width() - oldSize.width();
    const int dh = newSize.height() - oldSize.height();
    if (m_container)
        m_container->setFixedSize(newSize);
    // The window grows or shrinks around its horizontal centre and keeps its top edge.
    if (BaseSheetWindow *window = sheet(); window && (dw || dh)) {
        const QPoint origin = window->pos();
        const QSize size = window->size();
        window->setFixedSize(size.width() + dw, size.height() + dh);
        // Moving left by half of the width change keeps the centre in place: 40 wider means 20
        // further left. As all steps share one width, dw is 0 between steps.
        window->move(origin.x() - dw / 2, origin.y());
    }
    QWidget *previous = nullptr;
    for (QWidget *candidate : {m_baseSettingsView.data(), m_bookTypeView.data(), m_emptyBookView.data(),
                               m_personBasedBookView.data(), m_familyBasedBookView.data(), m_timeBasedBookView.data(),
                               m_completeBookView.data()}) {
        // Visibility has to be read before the hide below, which would make every candidate look
        // hidden. The result only tells whether another step was on screen, and so whether a slide
        // makes sense.
        if (candidate && candidate != view && candidate->isVisible())
            previous = candidate;
        if (candidate && candidate != view)
            candidate->hide();
    }
    if (view) {
        view->show();
        view->raise();
        if (animated && previous) {
            // Slides in from the right going forwards, from the left going back.
            auto *slide = new QPropertyAnimation(view, "pos", view);
            slide->setDuration(SlideMilliseconds);
            // m_currentStep still holds the step being left, so going from 1 to 2 starts at +Width
            // and going from 2 to 1 at -Width. Assigning the new step earlier would make every
            // slide come from the left.
            slide->setStartValue(QPoint(step > m_currentStep ? Width : -Width, 0));
            slide->setEndValue(QPoint(0, 0));
            // The animation deletes itself when it ends; being a child of the view, it also goes
            // away if the view is destroyed mid-slide.
            slide->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            view->move(0, 0);
        }
    }
    // Stored before the buttons are updated, since their text and enabled state are derived from
    // it.
    m_currentStep = step;
    updateBottomButtons();
}

void BooksPaneNewBookConfigurationSheet::showPreviousView()
{
    if (m_currentStep > 1)
        switchToAssistantStep(m_currentStep - 1, true);
}

// The same button means Next on steps 1 and 2 and Done on step 3, where it saves instead of
// advancing.
void BooksPaneNewBookConfigurationSheet::showNextView()
{
    if (m_currentStep >= 3)
        saveSettingsAndCloseSheet();
    else
        switchToAssistantStep(m_currentStep + 1, true);
}

// Next is always available before the last step; on step 3 it becomes Done and is enabled only
// once the chosen kind has what it needs. Call this after any change to the step or the selection.
// The early return covers calls made before the bottom bar is built.
void BooksPaneNewBookConfigurationSheet::updateBottomButtons()
{
    if (!m_nextButton)
        return;
    m_previousButton->setEnabled(m_currentStep > 1);
    m_nextButton->setText(commonText(m_currentStep >= 3 ? "_Common_Done" : "_Common_NextButton"));
    m_nextButton->setEnabled(m_currentStep < 3 || configurationIsCompleted());
}

// Both texts must parse as dates; an empty or malformed one keeps Done disabled.
bool BooksPaneNewBookConfigurationSheet::timeBasedBookConfigurationCompleted() const
{
    return m_startDateField && m_endDateField && DateParser::dateFromString(m_startDateField->stringValue())
           && DateParser::dateFromString(m_endDateField->stringValue());
}

// False before step 3 for every kind, even an empty book that needs no further input. Callers that
// use it for the button must therefore check the step as well, or Next would be disabled on steps
// 1 and 2.
bool BooksPaneNewBookConfigurationSheet::configurationIsCompleted() const
{
    if (m_currentStep < 3 || !m_generator)
        return false;
    switch (m_generator->bookType()) {
    case BookGenerator::EmptyBook:
    case BookGenerator::CompleteBook:
        return true;
    case BookGenerator::PersonBook:
        return selectedPerson() != nullptr;
    case BookGenerator::FamilyBook:
        return selectedFamily() != nullptr;
    case BookGenerator::TimeBasedBook:
        return timeBasedBookConfigurationCompleted();
    default:
        return false;
    }
}

// Writes the answers to the generator, then hands the sheet to the pane, which decides what
// follows. Completeness is checked again because a person or family can be deleted after the
// button was enabled; in that case nothing is written and the sheet stays.
void BooksPaneNewBookConfigurationSheet::saveSettingsAndCloseSheet()
{
    if (!m_generator || !configurationIsCompleted())
        return;
    // An empty field falls back to its placeholder, so the greyed suggestion is what the book
    // gets: the template's title, the author placeholder or today's date. The subtitle is given no
    // placeholder here and stays empty.
    const auto textOrPlaceholder = [](QLineEdit *field) {
        return field->text().isEmpty() ? field->placeholderText() : field->text();
    };
    m_generator->setBookTitle(textOrPlaceholder(m_titleField));
    m_generator->setBookSubTitle(textOrPlaceholder(m_subtitleField));
    m_generator->setBookAuthor(textOrPlaceholder(m_authorField));
    m_generator->setBookDate(textOrPlaceholder(m_dateField));
    m_generator->setLocalizationIdentifier(m_languagePopup->currentData().toString());
    // Only the settings of the chosen kind are passed on. A person picked before switching to a
    // family book, for example, is not written.
    switch (m_generator->bookType()) {
    case BookGenerator::PersonBook:
        m_generator->setStartPerson(selectedPerson());
        break;
    case BookGenerator::FamilyBook:
        m_generator->setStartFamily(selectedFamily());
        break;
    case BookGenerator::TimeBasedBook:
        m_generator->setStartDate(DateParser::sortableDayForDateString(m_startDateField->stringValue()));
        m_generator->setEndDate(DateParser::sortableDayForDateString(m_endDateField->stringValue()));
        m_generator->setChapterDivision(m_divisionPopup->currentData().toInt());
        break;
    case BookGenerator::CompleteBook:
        m_generator->setCompleteBookIncludedPersons(m_includedPopup->currentData().toInt());
        break;
    default:
        break;
    }
    if (m_booksPane)
        m_booksPane->bookConfigurationSheetDone(this);
}

// The identifier is set first, because the default title is then looked up through the generator
// in the newly chosen language. Only the placeholder changes, so a title the user has typed is
// kept.
void BooksPaneNewBookConfigurationSheet::languageChanged()
{
    if (!m_generator || !m_languagePopup)
        return;
    m_generator->setLocalizationIdentifier(m_languagePopup->currentData().toString());
    if (const BookBaseTemplate *bookTemplate = m_generator->bookTemplate())
        m_titleField->setPlaceholderText(m_generator->localizedStringForKey(bookTemplate->defaultBookTitleKey()));
}

// Updating the generator here is what makes step 3 show the right view, as viewForAssistantStep
// asks the generator and not the popup.
void BooksPaneNewBookConfigurationSheet::bookTypeChanged()
{
    if (!m_generator || !m_bookTypePopup)
        return;
    m_generator->setBookType(m_bookTypePopup->currentData().toInt());
    m_bookTypeDescription->setText(bookTypeDescriptionForBookType(m_generator->bookType()));
}

// Only the ID is kept, and the person is looked up on each call, so no pointer to a deleted object
// lingers. The result is null with no generator, context or selection, or when the object is
// missing or deleted.
Person *BooksPaneNewBookConfigurationSheet::selectedPerson() const
{
    ManagedObjectContext *context = m_generator ? m_generator->managedObjectContext() : nullptr;
    BaseObject *object = context && !m_selectedPersonID.isEmpty()
                             ? context->objectForUniqueID(m_selectedPersonID, QStringLiteral("Person"))
                             : nullptr;
    return object && !object->isDeleted() ? static_cast<Person *>(object) : nullptr;
}

// An unchanged ID returns early, which also covers passing null while nothing is selected.
void BooksPaneNewBookConfigurationSheet::setSelectedPerson(Person *person)
{
    const QString id = person ? person->uniqueID() : QString();
    if (id == m_selectedPersonID)
        return;
    // Has to be stored before the buttons are updated, because the completeness check resolves the
    // person through this ID.
    m_selectedPersonID = id;
    if (person && m_personField)
        m_personField->setText(person->fullName());
    updateBottomButtons();
}

// Works like selectedPerson: the ID is resolved on each call, and a family deleted in the meantime
// counts as no selection.
Family *BooksPaneNewBookConfigurationSheet::selectedFamily() const
{
    ManagedObjectContext *context = m_generator ? m_generator->managedObjectContext() : nullptr;
    BaseObject *object = context && !m_selectedFamilyID.isEmpty()
                             ? context->objectForUniqueID(m_selectedFamilyID, QStringLiteral("Family"))
                             : nullptr;
    return object && !object->isDeleted() ? static_cast<Family *>(object) : nullptr;
}

void BooksPaneNewBookConfigurationSheet::setSelectedFamily(Family *family)
{
    const QString id = family ? family->uniqueID() : QString();
    if (id == m_selectedFamilyID)
        return;
    m_selectedFamilyID = id;
    if (family && m_familyField)
        m_familyField->setText(family->familyName());
    updateBottomButtons();
}

// Any earlier picker is closed before a new one replaces it, so at most one person picker is open
// for this sheet. Without a context there is nothing to choose from and the click has no effect.
void BooksPaneNewBookConfigurationSheet::selectPersonBasedBookStartPerson()
{
    if (!m_generator || !m_generator->managedObjectContext())
        return;
    if (m_personPicker)
        m_personPicker->close();
    m_personPicker = std::make_shared<PersonSelectionWidget>(m_generator->managedObjectContext());
    PersonSelectionWidget *picker = m_personPicker.get();
    // The callback holds the sheet weakly, so a commit after the sheet is destroyed does nothing.
    // It takes the picker as a raw pointer because a shared one stored in the picker's own
    // callback would keep the picker alive for good.
    QPointer<BooksPaneNewBookConfigurationSheet> self(this);
    picker->setCommitCallback([self, picker] {
        if (self)
            self->setSelectedPerson(picker->selectedPerson());
    });
    picker->showAttachedToView(m_personButton, QSize(), BaseFloatingWidget::Edge::Bottom);
}

void BooksPaneNewBookConfigurationSheet::selectFamilyBasedBookStartFamily()
{
    if (!m_generator || !m_generator->managedObjectContext())
        return;
    if (m_familyPicker)
        m_familyPicker->close();
    m_familyPicker = std::make_shared<FamilySelectionWidget>(m_generator->managedObjectContext());
    FamilySelectionWidget *picker = m_familyPicker.get();
    picker->setSelectButtonTitle(commonText("_Common_SelectButton"));
    picker->setAllowsMultiselect(false);
    QPointer<BooksPaneNewBookConfigurationSheet> self(this);
    picker->setCommitCallback([self, picker] {
        // The picker returns a list even with multiple selection off. An empty list leaves the
        // previous family in place; otherwise the last entry is taken.
        const ObjectList chosen = picker->selectedFamilies();
        if (self && !chosen.empty())
            self->setSelectedFamily(static_cast<Family *>(chosen.back()));
    });
    picker->showAttachedToView(m_familyButton, QSize(), BaseFloatingWidget::Edge::Bottom);
}

// Reacts to edits in either date field. The step check is needed because the completeness test is
// false before step 3 and would disable Next on the earlier steps.
void BooksPaneNewBookConfigurationSheet::dateTextFieldViewDidChange(DateTextFieldView *)
{
    if (m_nextButton && m_currentStep == 3)
        m_nextButton->setEnabled(configurationIsCompleted());
}

// Can be called repeatedly, also from the destructor; the flag lets the work, including the base
// class teardown, happen once. Pickers are closed before their references are dropped.
void BooksPaneNewBookConfigurationSheet::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_personPicker)
        m_personPicker->close();
    if (m_familyPicker)
        m_familyPicker->close();
    m_personPicker.reset();
    m_familyPicker.reset();
    // The date fields hold this sheet as their delegate, so it is cleared to keep later changes
    // from calling into a sheet that is going away.
    if (m_startDateField)
        m_startDateField->setDelegate(nullptr);
    if (m_endDateField)
        m_endDateField->setDelegate(nullptr);
    BaseSheet::teardown();
}
