#pragma once

#include "controls/ControlsSpinner.h"
#include <QLabel>
#include <QPointer>
#include <QWidget>

class BaseObject;
class BatchPlaceLookupSheet;

// A place or place detail of the batch: its name (and for a detail its place), how many places
// were found, a spinner while it waits, a check mark once assigned.
class BatchPlaceLookupSheetCellView : public QWidget
{
    Q_OBJECT
public:
    BatchPlaceLookupSheetCellView(const QRect &frame, BatchPlaceLookupSheet *sheet, QWidget *parent = nullptr);

    BatchPlaceLookupSheet *batchPlaceLookupSheet() const { return m_sheet; }
    void setBatchPlaceLookupSheet(BatchPlaceLookupSheet *sheet) { m_sheet = sheet; }
    void setObjectValue(BaseObject *object);
    BaseObject *objectValue() const { return m_object; }
    int requiredHeightForWidth(int width);

    QLabel *placeOrPlaceDetailNameLabel() const { return m_nameLabel; }
    QLabel *placeNameIfPlaceDetailLabel() const { return m_placeLabel; }
    QLabel *foundPlacesLabel() const { return m_foundLabel; }
    QLabel *statusIconImageView() const { return m_statusIcon; }
    QWidget *progressIndicator() const { return m_spinner; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int layoutForWidth(int width, bool reallyPlace);

    QPointer<BatchPlaceLookupSheet> m_sheet;
    BaseObject *m_object = nullptr;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_placeLabel;
    QPointer<QLabel> m_foundLabel;
    QPointer<QLabel> m_statusIcon;
    QPointer<ControlsSpinner> m_spinner;
};
