#pragma once

#include <QPointer>
#include <QWidget>

class ButtonBar;

// A view a ButtonBar shows above or below its row of items. It wraps its content to the bar's
// width; subclasses answer their height for a width and lay out for it.
class ButtonBarBaseTopBottomView : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonBarBaseTopBottomView(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~ButtonBarBaseTopBottomView() override;

    virtual int requiredHeightForAvailableWidth(int width) const;
    virtual void layoutSubviewsForWidth(int width);
    virtual int topSpacing() const { return 0; }
    virtual int bottomSpacing() const { return 0; }

    // Tells the bar's delegate that the bar's height may have to change, then lays the bar out.
    void requiredHeightMightHaveChanged();

    ButtonBar *buttonBar() const;
    void setButtonBar(ButtonBar *bar);
    virtual void teardown();

private:
    QPointer<ButtonBar> m_buttonBar;
};
