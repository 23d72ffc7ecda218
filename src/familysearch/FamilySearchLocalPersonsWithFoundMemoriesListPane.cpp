#include "familysearch/FamilySearchLocalPersonsWithFoundMemoriesListPane.h"

#include "controls/ButtonBarButton.h"
#include "core/familysearch/FamilySearchDataConverter.h"
#include "core/model/Person.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>

FamilySearchLocalPersonsWithFoundMemoriesListPane::FamilySearchLocalPersonsWithFoundMemoriesListPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBaseBackgroundScannerListPane(
        description, std::make_unique<FamilySearchLocalPersonsWithFoundMemoriesHandler>(documentManagerForDescription(description)))
{
    setRegisteredClassName(QStringLiteral("FamilySearchLocalPersonsWithFoundMemoriesListPane"));
}

QString FamilySearchLocalPersonsWithFoundMemoriesListPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPaneName"), QStringLiteral("FamilySearch"));
}

QImage FamilySearchLocalPersonsWithFoundMemoriesListPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

FamilySearchBackgroundScannerListCellView *FamilySearchLocalPersonsWithFoundMemoriesListPane::createCellView()
{
    return new FamilySearchLocalPersonsWithFoundMemoriesListPaneCellView(this);
}

QList<ButtonBarButton *> FamilySearchLocalPersonsWithFoundMemoriesListPane::memberBarButtons()
{
    if (!m_markAsSeenButton)
        m_markAsSeenButton = makeBarButton(QStringLiteral("FamilySearchApproveButton"), QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane_MarkAllMemoriesAsSeenButton"), QStringLiteral("markAsSeenButton"),
                                 [this] { localPersonsWithFoundMemoriesHandler()->rejectAllFoundPersonMemories(); });
    if (!m_downloadAllButton) {
        // The batch download of memories is not in this program yet: the button says so.
        m_downloadAllButton = makeBarButton(QStringLiteral("DownloadButton"),
                                            QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane_DownloadAllButton"),
                                            QStringLiteral("downloadAllButton"), {});
        m_downloadAllButton->setToolTip(text(QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane_DownloadAllNotAvailable")));
    }
    m_downloadAllButton->setEnabled(false);
    return {m_markAsSeenButton, m_downloadAllButton};
}

void FamilySearchLocalPersonsWithFoundMemoriesListPane::teardown()
{
    if (m_markAsSeenButton)
        m_markAsSeenButton->teardown();
    m_markAsSeenButton = nullptr;
    if (m_downloadAllButton)
        m_downloadAllButton->teardown();
    m_downloadAllButton = nullptr;
    FamilySearchBaseBackgroundScannerListPane::teardown();
}

void FamilySearchLocalPersonsWithFoundMemoriesListPane::addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const
{
    if (auto result = localPersonsWithFoundMemoriesHandler()->personMemoriesActionResultForPerson(person))
        dictionary.insert(QStringLiteral("memoriesResult"), resultDictionary(*result));
}

QList<FamilySearchBackgroundScannerListCellView::CellAction> FamilySearchLocalPersonsWithFoundMemoriesListPaneCellView::cellActions() const
{
    if (!pane())
        return {};
    return {
        {QStringLiteral("showPersonPicturesButton"), pane()->familySearchText(QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane_ShowPersonPicturesButton")),
         [this](Person *person, const QVariantMap &d) {
             Q_UNUSED(d)
             if (!pane())
                 return;
             pane()->openPersonStatusSheet(person, QStringLiteral("FamilySearchPersonStatusSectionedViewMemoriesView"));
         }},
        {QStringLiteral("rejectPersonPicturesButton"), pane()->familySearchText(QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane_RejectPersonPicturesButton")),
         [this](Person *person, const QVariantMap &d) {
             Q_UNUSED(d)
             if (!pane())
                 return;
             static_cast<FamilySearchLocalPersonsWithFoundMemoriesListPane *>(pane())
                 ->localPersonsWithFoundMemoriesHandler()
                 ->addFamilySearchMemoriesToRejectedFamilySearchBadFurtherInformationMatchesForLocalPerson(
                     d.value(QStringLiteral("memoriesResult")).toMap().value(QStringLiteral("ids")).toStringList(), person, {});
         }},
    };
}

QString FamilySearchLocalPersonsWithFoundMemoriesListPaneCellView::informationTextForDictionary(const QVariantMap &d) const
{
    return FamilySearchBackgroundScannerResult::localizedCountString(
        FamilySearchBackgroundScanner::PersonMemories, d.value(QStringLiteral("memoriesResult")).toMap().value(QStringLiteral("count")).toInt());
}

ALR_REGISTER_FUNCTION_PANE(FamilySearchLocalPersonsWithFoundMemoriesListPane)
