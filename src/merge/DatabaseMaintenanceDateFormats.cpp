/*
 * Lets the user pick a date format and language, previews them on today's date and rewrites the
 * database's dates accordingly. Each edit of the two inputs is stored in the user defaults at once
 * and refreshes the example. The adjust button first has the dates counted, then passes the real
 * rewrite to BulkChangeGuard as a request with a work and a finished callback. After a change the
 * result is reported, and once that alert is answered the dialog checks whether the new format can
 * also be parsed.
 */
#include "merge/DatabaseMaintenanceDateFormats.h"

#include "core/dates/DateParser.h"
#include "core/maintenance/MaintenanceOperations.h"
#include "core/reports/LocalizationManager.h"
#include "merge/BulkChangeGuard.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

void DatabaseMaintenanceDateFormats::buildContent(QVBoxLayout *layout)
{
    QWidget *content = layout->parentWidget();
    auto *explanation = new QLabel(text(QStringLiteral("_DatabaseMaintenanceDateFormats_Explanation")), content);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    QString format = defaults.stringForKey(LastUsedFormatKey);
    // The default preference only steps in when nothing was stored. A stored but incomplete format
    // is not empty, so it skips this step and is replaced by the system format below.
    if (format.isEmpty())
        format = defaults.stringForKey(DateParser::DefaultStringFromDateFormatString);
    if (!DateParser::isFullDateFormatForStringFromDate(format))
        format = DateParser::standardSystemDateFormatForStringFromDate();

    auto *form = new QFormLayout;
    m_formatField = new QLineEdit(format, content);
    m_formatField->setObjectName(QStringLiteral("newDateFormatTextField"));
    form->addRow(text(QStringLiteral("_DatabaseMaintenanceDateFormats_FormatLabel")), m_formatField);
    m_languagePopup = new QComboBox(content);
    m_languagePopup->setObjectName(QStringLiteral("newDateFormatLocalizationIdentifierPopup"));
    const QString coreDefault = defaults.stringForKey(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier);
    const QStringList identifiers =
        LocalizationManager::allAvailableDateLocalizationsIdentifiersWithLanguageIdentifierToOrderFirst(
            coreDefault, LocalizationManager::defaultDateLocalizationIdentifier(), QStringLiteral("en"));
    // The popup shows the readable name and carries the identifier as item data, which findData()
    // and selectedLocalizationIdentifier() use.
    for (const QString &identifier : identifiers)
        m_languagePopup->addItem(LocalizationManager::localizationNameForIdentifier(identifier), identifier);
    QString chosen = defaults.stringForKey(LastUsedLocalizationIdentifierKey);
    if (chosen.isEmpty())
        chosen = coreDefault;
    // An identifier missing from the list gives -1; the popup then stays on its first entry.
    if (const int index = m_languagePopup->findData(chosen); index >= 0)
        m_languagePopup->setCurrentIndex(index);
    form->addRow(text(QStringLiteral("_DatabaseMaintenanceDateFormats_LanguageLabel")), m_languagePopup);
    layout->addLayout(form);
    m_exampleLabel = new QLabel(content);
    m_exampleLabel->setObjectName(QStringLiteral("newDateFormatExampleLabel"));
    layout->addWidget(m_exampleLabel);
    m_adjustDateFormatIndicator = makeBusyIndicator(content);
    layout->addWidget(m_adjustDateFormatIndicator);
    layout->addStretch();

    // Connected only after both inputs have their starting values, so filling them writes nothing
    // to the defaults. For the same reason the example has to be set by hand at the end.
    connect(m_formatField, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    connect(m_languagePopup, &QComboBox::currentIndexChanged, this,
            [this] { newDateFormatLocalizationIdentifierPopupChanged(); });
    updateExampleText();
}

QList<QPushButton *> DatabaseMaintenanceDateFormats::bottomButtons()
{
    m_adjustButton = makeButton(text(QStringLiteral("_DatabaseMaintenanceDateFormats_AdjustButton")),
                                &DatabaseMaintenanceDateFormats::adjustDateFormat);
    m_adjustButton->setObjectName(QStringLiteral("adjustButton"));
    // As the default button it is triggered by Return in the dialog.
    m_adjustButton->setDefault(true);
    return {m_adjustButton};
}

QString DatabaseMaintenanceDateFormats::selectedLocalizationIdentifier() const
{
    return m_languagePopup ? m_languagePopup->currentData().toString() : QString();
}

void DatabaseMaintenanceDateFormats::controlTextDidChange()
{
    // Saved on every keystroke, including half-typed formats; buildContent() therefore checks the
    // stored value again when the dialog is next built.
    UserDefaults::standardUserDefaults().setString(LastUsedFormatKey, m_formatField->text());
    updateExampleText();
}

void DatabaseMaintenanceDateFormats::newDateFormatLocalizationIdentifierPopupChanged()
{
    UserDefaults::standardUserDefaults().setString(LastUsedLocalizationIdentifierKey, selectedLocalizationIdentifier());
    updateExampleText();
}

void DatabaseMaintenanceDateFormats::updateExampleText()
{
    if (!m_exampleLabel || !m_formatField)
        return;
    const QString format = m_formatField->text();
    if (!DateParser::isFullDateFormatForStringFromDate(format)) {
        m_exampleLabel->setText(text(QStringLiteral("_DatabaseMaintenanceDateFormats_NotACompleteFormatExample")));
        return;
    }
    // Noon UTC falls on the same calendar day in most time zones: it is 07:00 at UTC-5 and 21:00
    // at UTC+9.
    const QString example =
        DateParser::stringFromDate(DateParser::todayDateAtNoonUTC(), format, selectedLocalizationIdentifier());
    m_exampleLabel->setText(example.isEmpty() ? QString()
                                              : coreText(QStringLiteral("_Common_Example")) + QStringLiteral(": ") + example);
}

void DatabaseMaintenanceDateFormats::adjustDateFormat()
{
    const QString format = m_formatField->text();
    // The field accepts free text and the button stays enabled, so completeness is tested here
    // before any date is touched.
    if (!DateParser::isFullDateFormatForStringFromDate(format)) {
        BulkChangeGuard::showAlert(sheet(), text(QStringLiteral("_DatabaseMaintenanceDateFormats_EnterCompleteDateFormatHeadline")),
                                   text(QStringLiteral("_DatabaseMaintenanceDateFormats_EnterCompleteDateFormatInformative")),
                                   {coreText(QStringLiteral("_Common_OKButton"))});
        return;
    }
    ManagedObjectContext *context = this->context();
    if (!context)
        return;
    const QString language = selectedLocalizationIdentifier();
    // The counting pass blocks the main thread, so the indicator has to be painted before it
    // starts. It is hidden again before the confirmation is set up.
    showAndDraw(m_adjustDateFormatIndicator, true);
    // The last argument is true here and false in the work callback. This pass only supplies the
    // numbers for the question, for example 12 dates to reformat out of a total of 40.
    const MaintenanceDateFormats::Counts planned =
        MaintenanceDateFormats::rewriteDates(context, format, language, true);
    showAndDraw(m_adjustDateFormatIndicator, false);
    // The callbacks may run after the dialog is gone, so they go through this pointer and test it
    // first, once in finished and again when the result alert is answered.
    QPointer<DatabaseMaintenanceDateFormats> self(this);
    // Shared by two separate lambdas: work writes the counts and finished reads them. Captured by
    // value, each would hold its own copy and the report would show none of the work's results.
    auto counts = std::make_shared<MaintenanceDateFormats::Counts>();
    BulkChangeGuard::Request request;
    request.window = sheet();
    request.context = context;
    request.message = text(QStringLiteral("_DatabaseMaintenanceDateFormats_ConfirmHeadline"));
    request.informative = text(QStringLiteral("_DatabaseMaintenanceDateFormats_ConfirmInformative"))
                              .arg(planned.reformatted)
                              .arg(planned.total());
    request.undoActionName = text(QStringLiteral("_DatabaseMaintenanceDateFormats_UndoActionName"));
    request.work = [context, format, language, counts] {
        *counts = MaintenanceDateFormats::rewriteDates(context, format, language, false);
    };
    request.finished = [self, counts, format](bool changed) {
        // Without a change there is nothing to report, so the run ends silently and the parse
        // format check is left out too.
        if (!self || !changed)
            return;
        BulkChangeGuard::showAlert(self->sheet(), text(QStringLiteral("_DatabaseMaintenanceDateFormats_AdjustDatesCompletedHeadline")),
                                   text(QStringLiteral("_DatabaseMaintenanceDateFormats_AdjustDatesCompletedInformative"))
                                       .arg(countText("_DatabaseMaintenanceDateFormats_Rewritten", counts->reformatted),
                                            countText("_DatabaseMaintenanceDateFormats_AlreadyInFormat", counts->unchanged),
                                            countText("_DatabaseMaintenanceDateFormats_NotWritable", counts->notWritable),
                                            countText("_DatabaseMaintenanceDateFormats_NotReadable", counts->notADate)),
                                   {coreText(QStringLiteral("_Common_OKButton"))}, [self, format](int) {
                                       if (self)
                                           self->checkIfDateFormatIsInParseDateFormats(format);
                                   });
    };
    BulkChangeGuard::run(request);
}

void DatabaseMaintenanceDateFormats::checkIfDateFormatIsInParseDateFormats(const QString &format)
{
    // Writing and reading dates use different format notations, so the format is converted before
    // it is looked up. An empty result or a format already in the list ends the check without a
    // question.
    const QString parseFormat = DateParser::convertStringFromDateFormatToParseDateFormat(format);
    if (parseFormat.isEmpty() || DateParser::isParseDateFormatAvailable(parseFormat))
        return;
    BulkChangeGuard::showAlert(
        sheet(), text(QStringLiteral("_DatabaseMaintenanceDateFormats_DateFormatNotAvailableInParseDateFormatsMessage")),
        text(QStringLiteral("_DatabaseMaintenanceDateFormats_DateFormatNotAvailableInParseDateFormatsInformative")).arg(parseFormat),
        {coreText(QStringLiteral("_Common_AddButton")), coreText(QStringLiteral("_Common_CancelButton"))},
        [parseFormat](int response) {
            // The first button is Add, by its place in the list above; any other answer leaves the
            // parse formats as they are.
            if (response != AlertPresenter::FirstButtonReturn)
                return;
            // The list is read when the user answers, not when the question is asked, so changes
            // made in between are kept. The new format goes to the front, ahead of the existing
            // ones.
            QVariantList formats = DateParser::parseDateFormats();
            formats.prepend(QVariantMap{{DateParser::FormatStringKey, parseFormat}});
            DateParser::setParseDateFormats(formats);
        });
}
