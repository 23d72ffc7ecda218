#pragma once

#include "core/model/BaseObject.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

class SlideshowView;

// The panel at the top left of the slideshow: the picture's title, the objects it belongs to
// and, when asked for, the life story of each person it belongs to.
class SlideshowInformationView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int LabelWidth = 300;
    static constexpr int Padding = 16;

    explicit SlideshowInformationView(SlideshowView *slideshowView);
    ~SlideshowInformationView() override;
    void teardown();

    BaseObject *object() const { return m_object; }
    void setObject(BaseObject *object);
    QLabel *informationLabel() const { return m_informationLabel; }
    // The shown text without its formatting, for tests.
    QString plainText() const;
    void updateContentsAndSize();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<SlideshowView> m_slideshowView;
    BaseObject *m_object = nullptr;
    QPointer<QLabel> m_informationLabel;
    QString m_plainText;
};
