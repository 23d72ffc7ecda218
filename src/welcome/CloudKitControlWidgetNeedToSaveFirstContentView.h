#pragma once

#include "welcome/CloudKitControlWidgetBaseContentView.h"

class QPushButton;

// The cloud widget's view for a database that must be saved before it can be synchronised.
class CloudKitControlWidgetNeedToSaveFirstContentView : public CloudKitControlWidgetBaseContentView
{
    Q_OBJECT
public:
    using CloudKitControlWidgetBaseContentView::CloudKitControlWidgetBaseContentView;

protected:
    QWidget *buildContentView() override;

};
