/*
 * Builds the search form and turns its fields into a request that the pane's web view loads. Each
 * entry of the engine menu carries its index in the engine list as a tag; that tag is what the
 * saved setting holds and what currentSearchEngineClass maps back to an engine. Changing the
 * engine dims the fields it cannot use and saves the choice. A search collects the field texts,
 * asks the engine for an address and post data and passes both to the page. Choosing a person
 * overwrites the fields but starts no search.
 */
#include "research/WebSearchPane_SearchParameters.h"

#include "core/dates/DateParser.h"
#include "core/model/Person.h"
#include "platform/L10n.h"
#include "research/WebSearchPane.h"
#include "research/WebSearchPane_WebView.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>

namespace {

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("WebSearchPane"));
}

// Greys a field the engine cannot use out; its text stays.
void setUsable(QLineEdit *field, bool usable)
{
    if (!field)
        return;
    field->setEnabled(usable);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(field->graphicsEffect());
    // An effect from an earlier call is reused, so switching engines only changes its opacity. The
    // field owns the effect once it is set.
    if (!effect) {
        effect = new QGraphicsOpacityEffect(field);
        field->setGraphicsEffect(effect);
    }
    effect->setOpacity(usable ? 1.0 : 0.5);
}

} // namespace

WebSearchPane_SearchParameters::WebSearchPane_SearchParameters(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

WebSearchPane_SearchParameters::~WebSearchPane_SearchParameters()
{
    teardown();
}

QString WebSearchPane_SearchParameters::subViewDisplayName() const
{
    return text("_WebSearchPane_SearchParametersName");
}

// Gives the engine setting a starting value of its own; other keys are left to the base class.
QVariant WebSearchPane_SearchParameters::defaultValueForKey(const QString &key) const
{
    if (key == SelectedSearchEngineIndexKey)
        return DefaultSearchEngineIndex;
    return BaseFunctionPaneContainerSubViewController::defaultValueForKey(key);
}

bool WebSearchPane_SearchParameters::manuallyCreateContentView()
{
    auto *view = new QWidget;
    // The same height that the pane's rectOfSubViewController gives the form.
    view->resize(400, WebSearchPane::ParametersSplitterPosition - 1);
    auto *grid = new QGridLayout(view);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Each field is a child of the view and is destroyed with it.
    auto field = [view](const char *name) {
        auto *edit = new QLineEdit(view);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setClearButtonEnabled(true);
        return edit;
    };
    // The buddy gets the focus when a label's shortcut is used. A label needs its field to exist
    // already, which is why all fields are created before the grid is filled.
    auto label = [view](const char *key, QWidget *buddy) {
        auto *l = new QLabel(text(key), view);
        l->setBuddy(buddy);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    m_searchEnginesPopUpButton = new QComboBox(view);
    m_searchEnginesPopUpButton->setObjectName(QStringLiteral("searchEnginesPopUpButton"));
    m_firstNameField = field("firstNameField");
    m_middleNameField = field("middleNameField");
    m_lastNameField = field("lastNameField");
    m_birthDateNameField = field("birthDateNameField");
    m_birthPlaceNameField = field("birthPlaceNameField");
    m_deathDateNameField = field("deathDateNameField");
    m_deathPlaceNameField = field("deathPlaceNameField");
    m_searchButton = new QPushButton(text("_WebSearchPane_SearchButton"), view);
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    m_searchButton->setDefault(true);

    grid->addWidget(label("_WebSearchPane_SearchEngineLabel", m_searchEnginesPopUpButton), 0, 0);
    // The menu spans columns 1 to 3. In the rows below, labels sit in the even columns and fields
    // in the odd ones, and the two place fields span columns 3 to 5.
    grid->addWidget(m_searchEnginesPopUpButton, 0, 1, 1, 3);
    grid->addWidget(m_searchButton, 0, 5);
    grid->addWidget(label("_WebSearchPane_FirstNameLabel", m_firstNameField), 1, 0);
    grid->addWidget(m_firstNameField, 1, 1);
    grid->addWidget(label("_WebSearchPane_MiddleNameLabel", m_middleNameField), 1, 2);
    grid->addWidget(m_middleNameField, 1, 3);
    grid->addWidget(label("_WebSearchPane_LastNameLabel", m_lastNameField), 1, 4);
    grid->addWidget(m_lastNameField, 1, 5);
    grid->addWidget(label("_WebSearchPane_BirthDateLabel", m_birthDateNameField), 2, 0);
    grid->addWidget(m_birthDateNameField, 2, 1);
    grid->addWidget(label("_WebSearchPane_BirthPlaceLabel", m_birthPlaceNameField), 2, 2);
    grid->addWidget(m_birthPlaceNameField, 2, 3, 1, 3);
    grid->addWidget(label("_WebSearchPane_DeathDateLabel", m_deathDateNameField), 3, 0);
    grid->addWidget(m_deathDateNameField, 3, 1);
    grid->addWidget(label("_WebSearchPane_DeathPlaceLabel", m_deathPlaceNameField), 3, 2);
    grid->addWidget(m_deathPlaceNameField, 3, 3, 1, 3);
    // Only the field columns stretch, so extra width goes to the fields and not to the labels.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    // The empty row 4 takes the spare height and keeps the form's rows together at the top.
    grid->setRowStretch(4, 1);

    // The engines by tag; the stored one is chosen before anything is laid out.
    const QList<const BaseSearchEngine *> &engines = BaseSearchEngine::allSearchEngines();
    // The tag is the position in the engine list, so changing the order of that list changes which
    // engine a saved setting means.
    for (int tag = 0; tag < engines.size(); ++tag)
        m_searchEnginesPopUpButton->addItem(engines.at(tag)->icon(), engines.at(tag)->name(), tag);
    const int stored = valueForKey(SelectedSearchEngineIndexKey).toInt();
    const int index = m_searchEnginesPopUpButton->findData(stored);
    // A stored tag with no entry, for example 99 in a shorter list, makes findData return -1, and
    // the default engine is chosen instead.
    m_searchEnginesPopUpButton->setCurrentIndex(index >= 0 ? index : m_searchEnginesPopUpButton->findData(DefaultSearchEngineIndex));
    // Connected after the stored engine is selected, so restoring it does not trigger the handler
    // halfway through the setup; the handler is called once by hand at the end.
    connect(m_searchEnginesPopUpButton, &QComboBox::currentIndexChanged, this, [this] { searchEngineChanged(); });
    connect(m_searchButton, &QPushButton::clicked, this, &WebSearchPane_SearchParameters::searchNow);
    // Return in any of the seven fields starts the search, just as the button does.
    for (QLineEdit *edit : {m_firstNameField.data(), m_middleNameField.data(), m_lastNameField.data(),
                            m_birthDateNameField.data(), m_birthPlaceNameField.data(), m_deathDateNameField.data(),
                            m_deathPlaceNameField.data()})
        connect(edit, &QLineEdit::returnPressed, this, &WebSearchPane_SearchParameters::searchNow);
    setContentView(view);
    setKeyViews(m_searchEnginesPopUpButton, m_searchButton);
    // Dims the fields for the restored engine. It also saves the tag, so a fallback to the default
    // replaces a stored value that no longer fits.
    searchEngineChanged();
    return true;
}

const BaseSearchEngine *WebSearchPane_SearchParameters::currentSearchEngineClass() const
{
    if (!m_searchEnginesPopUpButton)
        return nullptr;
    const int tag = m_searchEnginesPopUpButton->currentData().toInt();
    const QList<const BaseSearchEngine *> &engines = BaseSearchEngine::allSearchEngines();
    // A tag outside the list gives null, which both callers take as a reason to do nothing.
    return tag >= 0 && tag < engines.size() ? engines.at(tag) : nullptr;
}

void WebSearchPane_SearchParameters::searchEngineChanged()
{
    const BaseSearchEngine *engine = currentSearchEngineClass();
    // Returning here leaves the fields and the saved setting as they were.
    if (!engine)
        return;
    // The last name has no such query and stays usable with every engine.
    setUsable(m_firstNameField, engine->canHandleFirstName());
    setUsable(m_middleNameField, engine->canHandleMiddleName());
    setUsable(m_birthDateNameField, engine->canHandleBirthDate());
    setUsable(m_birthPlaceNameField, engine->canHandleBirthPlace());
    setUsable(m_deathDateNameField, engine->canHandleDeathDate());
    setUsable(m_deathPlaceNameField, engine->canHandleDeathPlace());
    setValueForKey(m_searchEnginesPopUpButton->currentData().toInt(), SelectedSearchEngineIndexKey);
}

WebSearchInformation WebSearchPane_SearchParameters::searchDictionary() const
{
    using namespace WebSearchKeys;
    // A field that is gone counts as empty text, so all seven keys are present in the result
    // whatever the state of the form.
    auto value = [](const QPointer<QLineEdit> &field) { return field ? field->text() : QString(); };
    // Greyed fields count too: the engine ignores what it cannot use.
    return {{FirstName, value(m_firstNameField)},     {MiddleName, value(m_middleNameField)},
            {LastName, value(m_lastNameField)},       {BirthDate, value(m_birthDateNameField)},
            {BirthPlace, value(m_birthPlaceNameField)}, {DeathDate, value(m_deathDateNameField)},
            {DeathPlace, value(m_deathPlaceNameField)}};
}

void WebSearchPane_SearchParameters::searchNow()
{
    const BaseSearchEngine *engine = currentSearchEngineClass();
    auto *pane = qobject_cast<WebSearchPane *>(functionPane());
    WebSearchPane_WebView *page = pane ? pane->webView() : nullptr;
    // Without an engine, a pane of the expected type or its web view, the search quietly does
    // nothing.
    if (!engine || !page)
        return;
    // Collected once, so the address and the post data are built from the same field texts.
    const WebSearchInformation information = searchDictionary();
    page->loadURL(engine->urlForSearchInformation(information), engine->postDataForSearchInformation(information));
}

void WebSearchPane_SearchParameters::fillInfoFromPerson(const Person *person)
{
    // A null or deleted person empties every field, so the previous person's details do not stay
    // behind. Text the user has typed is replaced as well.
    const bool live = person && !person->isDeleted();
    auto set = [](const QPointer<QLineEdit> &field, const QString &value) {
        if (field)
            field->setText(value);
    };
    set(m_firstNameField, live ? person->firstName() : QString());
    set(m_middleNameField, live ? person->nameMiddle() : QString());
    set(m_lastNameField, live ? person->lastName() : QString());
    set(m_birthDateNameField, live ? DateParser::displayStringForDateString(person->value(QStringLiteral("birthDate")).toString()) : QString());
    set(m_birthPlaceNameField, live ? person->birthPlace() : QString());
    set(m_deathDateNameField, live ? DateParser::displayStringForDateString(person->value(QStringLiteral("deathDate")).toString()) : QString());
    set(m_deathPlaceNameField, live ? person->deathPlace() : QString());
}

// The pane finds this form by its class name, so renaming the class means changing
// WebSearchPane::SearchParametersName as well.
ALR_REGISTER_SUBVIEW_CONTROLLER(WebSearchPane_SearchParameters)
