/*
 * Reads one letter case per name field from five pop-ups and applies them to the names of the
 * tree. adjustNameFormat() first makes a counting pass, uses its result to decide whether a
 * question is needed, and only then runs the real pass through BulkChangeGuard. Either way a
 * completed run closes the sheet and reports how many names were changed and how many were not.
 */
#include "merge/DatabaseMaintenanceNameFormats.h"

#include "core/maintenance/MaintenanceOperations.h"
#include "platform/L10nCount.h"
#include "merge/BulkChangeGuard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

void DatabaseMaintenanceNameFormats::buildContent(QVBoxLayout *layout)
{
    QWidget *content = layout->parentWidget();
    auto *explanation = new QLabel(text(QStringLiteral("_DatabaseMaintenanceNameFormats_Explanation")), content);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto *form = new QFormLayout;
    // Labels, object names, m_popups and the Cases array are matched by index: first name, last
    // name, middle name, prefix, suffix. Reordering one without the others would apply a choice to
    // the wrong field.
    static const char *const labels[] = {
        "_DatabaseMaintenanceNameFormats_FirstNameLabel", "_DatabaseMaintenanceNameFormats_LastNameLabel",
        "_DatabaseMaintenanceNameFormats_NameMiddleLabel", "_DatabaseMaintenanceNameFormats_NamePrefixLabel",
        "_DatabaseMaintenanceNameFormats_NameSuffixLabel"};
    static const char *const names[] = {"firstNamePopup", "lastNamePopup", "nameMiddlePopup", "namePrefixPopup",
                                        "nameSuffixPopup"};
    // The item's data is the case code.
    static const char *const items[] = {
        "_DatabaseMaintenanceNameFormats_Unchanged", "_DatabaseMaintenanceNameFormats_Capitalized",
        "_DatabaseMaintenanceNameFormats_Uppercase", "_DatabaseMaintenanceNameFormats_Lowercase"};
    for (size_t i = 0; i < m_popups.size(); ++i) {
        auto *popup = new QComboBox(content);
        popup->setObjectName(QString::fromLatin1(names[i]));
        // Item position and stored code are the same number: 0 unchanged, 1 capitalised, 2 upper
        // case, 3 lower case. The first item added becomes the current one, so each pop-up starts
        // at "unchanged".
        for (int tag = 0; tag < 4; ++tag)
            popup->addItem(text(QString::fromLatin1(items[tag])), tag);
        m_popups[i] = popup;
        form->addRow(text(QString::fromLatin1(labels[i])), popup);
    }
    layout->addLayout(form);
    m_progressIndicator = makeBusyIndicator(content);
    layout->addWidget(m_progressIndicator);
    layout->addStretch();
}

QList<QPushButton *> DatabaseMaintenanceNameFormats::bottomButtons()
{
    m_adjustButton = makeButton(text(QStringLiteral("_DatabaseMaintenanceNameFormats_AdjustButton")),
                                &DatabaseMaintenanceNameFormats::adjustNameFormat);
    m_adjustButton->setObjectName(QStringLiteral("adjustButton"));
    m_adjustButton->setDefault(true);
    return {m_adjustButton};
}

void DatabaseMaintenanceNameFormats::adjustNameFormat()
{
    ManagedObjectContext *context = this->context();
    if (!context)
        return;
    // Setting only the last name to upper case gives {0, 2, 0, 0, 0}.
    MaintenanceNameFormats::Cases cases{};
    for (size_t i = 0; i < m_popups.size(); ++i)
        cases[i] = m_popups[i]->currentData().toInt();
    showAndDraw(m_progressIndicator, true);
    // The final argument true makes this the counting pass, which is why it can run before the
    // user has agreed; the work below passes false to make the change.
    const MaintenanceNameFormats::Counts planned = MaintenanceNameFormats::adjustNames(context, cases, true);
    showAndDraw(m_progressIndicator, false);
    QPointer<DatabaseMaintenanceNameFormats> self(this);
    // Used both for the shortcut below and after the real run. It captures only the guarded
    // pointer, so it does nothing once the dialog has gone.
    auto report = [self](const MaintenanceNameFormats::Counts &counts) {
        if (!self)
            return;
        self->closeAndShowAlert(text(QStringLiteral("_DatabaseMaintenanceNameFormats_AdjustNamesCompletedHeadline")),
                                text(QStringLiteral("_DatabaseMaintenanceNameFormats_AdjustNamesCompletedInformative"))
                                    .arg(countText("_DatabaseMaintenanceNameFormats_Changed", counts.changed),
                                         countText("_DatabaseMaintenanceNameFormats_Unchanged", counts.unchanged)));
    };
    // Nothing to change: no question, only the counts.
    if (planned.changed == 0) {
        report(planned);
        return;
    }
    // Filled by the work and read by the finished callback, which both outlive this scope through
    // the request; the alert therefore shows the counts of the real pass, not the planned ones.
    auto counts = std::make_shared<MaintenanceNameFormats::Counts>();
    BulkChangeGuard::Request request;
    request.window = sheet();
    request.context = context;
    request.message = text(QStringLiteral("_DatabaseMaintenanceNameFormats_ConfirmHeadline"));
    request.informative =
        L10n::appCount(QStringLiteral("_DatabaseMaintenanceNameFormats_ConfirmInformative"), planned.changed, QStringLiteral("DatabaseMaintenance")).arg(planned.changed);
    request.undoActionName = text(QStringLiteral("_DatabaseMaintenanceNameFormats_UndoActionName"));
    request.work = [context, cases, counts] { *counts = MaintenanceNameFormats::adjustNames(context, cases, false); };
    // Without a change there is no report, and the sheet stays open with the chosen cases.
    request.finished = [report, counts](bool changed) {
        if (changed)
            report(*counts);
    };
    BulkChangeGuard::run(request);
}
