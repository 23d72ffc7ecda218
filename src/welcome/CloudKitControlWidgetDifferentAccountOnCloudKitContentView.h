#pragma once

#include "welcome/CloudKitControlWidgetBaseContentView.h"

class QPushButton;

// The cloud widget's view for a database kept on the service under another account; detaching makes it local again.
class CloudKitControlWidgetDifferentAccountOnCloudKitContentView : public CloudKitControlWidgetBaseContentView
{
    Q_OBJECT
public:
    using CloudKitControlWidgetBaseContentView::CloudKitControlWidgetBaseContentView;
    QPushButton *detachButton() const { return m_detachButton; }
    void detachOnCloudKit();
protected:
    QWidget *buildContentView() override;

private:
    QPushButton *m_detachButton = nullptr;
};
