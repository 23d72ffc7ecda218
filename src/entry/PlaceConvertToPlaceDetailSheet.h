/*
 * Declares a sheet that stands between an inspector and a conversion controller, as a delegate of
 * both. The inspector reports the selected place, the controller reports whether it can convert,
 * and either report leads to updateBottomBarButtons(). The opener reads the outcome from the modal
 * result and resultPlaceDetail().
 */
#pragma once

#include "core/places/PlaceConvertToPlaceDetailController.h"
#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"
#include "panes/BaseSheet.h"
#include "panes/UserDefaultsPreferenceStore.h"

#include "lists/inspector/SegmentedInspectorView.h"
#include <QLabel>
#include <QPushButton>
#include <QPointer>

#include <memory>


// Chooses the place of which the converted place becomes a detail; the converted place itself
// is never listed.
class PlaceConvertToPlaceDetailSheet : public BaseSheet,
                                       public SegmentedInspectorViewSelectionDelegateProtocol,
                                       public PlaceConvertToPlaceDetailControllerDelegate
{
    Q_OBJECT
public:
    // The %1 is left unfilled here; m_preferences receives the format as it stands.
    static inline const QString PreferencesKeyFormat = QStringLiteral("PlaceConvertToPlaceDetailSheet_SegmentedInspectorView_%1");

    explicit PlaceConvertToPlaceDetailSheet(std::unique_ptr<PlaceConvertToPlaceDetailController> controller,
                                            QObject *parent = nullptr);
    ~PlaceConvertToPlaceDetailSheet() override;

    QString nibName() const override { return QStringLiteral("PlaceConvertToPlaceDetailSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    // The minimum width equals the 900 points at which loadNibNamed lays out the content and the
    // bottom bar.
    QSize minSheetSize() const override { return QSize(900, 500); }
    QSize maxSheetSize() const override { return QSize(1500, 3000); }

    PlaceConvertToPlaceDetailController *placeConvertToPlaceDetailController() const { return m_controller.get(); }
    // Null until a conversion has finished, and after a cancelled one. The sheet does not own the
    // object.
    BaseObject *resultPlaceDetail() const { return m_resultPlaceDetail; }
    SegmentedInspectorView *segmentedInspectorView() const { return m_inspector; }
    QLabel *explanationLabel() const { return m_explanationLabel; }
    QPushButton *commitButton() const { return m_commitButton; }

    void commit();
    void cancel();

    // Single selection is what allows the selection handler to look at the first object alone.
    // Empty selection is permitted, and it resets the target to null.
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override { return false; }
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override { return true; }
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override { return true; }
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector, const ObjectList &objects) override;
    void placeConvertToPlaceDetailControllerDidChangeCanConvertState(PlaceConvertToPlaceDetailController *controller) override;
    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;

private:
    void updateBottomBarButtons();

    std::unique_ptr<PlaceConvertToPlaceDetailController> m_controller;
    BaseObject *m_resultPlaceDetail = nullptr;
    // The inspector is given the address of this member, so the store has to live as long as the
    // inspector uses it.
    UserDefaultsPreferenceStore m_preferences{PreferencesKeyFormat};
    // The widgets belong to the content view and the bottom bar, not to these members; a QPointer
    // turns null when its widget is deleted, hence the checks before use.
    QPointer<SegmentedInspectorView> m_inspector;
    QPointer<QLabel> m_explanationLabel;
    QPointer<QPushButton> m_commitButton;
    bool m_tornDown = false;
};
