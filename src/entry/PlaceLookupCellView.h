#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class PlaceLookupControllerPinQuery;
class PlaceLookupControllerResultPlace;

// One result of a place lookup: name and country (with its flag) on the first line, then the
// divisions, the kind of place and the population, each only when known. Long names wrap in
// two half-width columns.
class PlaceLookupCellView : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceLookupCellView(const QRect &frame, QWidget *parent = nullptr);

    void setQuery(const std::shared_ptr<PlaceLookupControllerPinQuery> &query) { m_query = query; }
    void setObjectValue(PlaceLookupControllerResultPlace *place);
    PlaceLookupControllerResultPlace *objectValue() const { return m_place; }
    int requiredHeightForWidth(int width);

    QLabel *placeNameLabel() const { return m_placeNameLabel; }
    QLabel *countryNameLabel() const { return m_countryNameLabel; }
    QLabel *countryFlagImageView() const { return m_countryFlagImageView; }
    QLabel *administrativeDivisionsLabel() const { return m_administrativeDivisionsLabel; }
    QLabel *localizedFeatureCodeLabel() const { return m_localizedFeatureCodeLabel; }
    QLabel *populationLabel() const { return m_populationLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int layoutForWidth(int width, bool reallyPlace);
    void updateLabel(QPointer<QLabel> &label, const QString &text, const QFont &font, int colourRole);

    std::weak_ptr<PlaceLookupControllerPinQuery> m_query;
    PlaceLookupControllerResultPlace *m_place = nullptr;
    QPointer<QLabel> m_placeNameLabel;
    QPointer<QLabel> m_countryNameLabel;
    QPointer<QLabel> m_countryFlagImageView;
    QPointer<QLabel> m_administrativeDivisionsLabel;
    QPointer<QLabel> m_localizedFeatureCodeLabel;
    QPointer<QLabel> m_populationLabel;
};
