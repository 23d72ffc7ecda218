#pragma once

#include "core/panes/BaseOptionsController.h"

#include <QObject>
#include <QPointer>

// The base of the objects that show an options controller's values to the user.
class BaseOptionsPresenter : public QObject
{
    Q_OBJECT
public:
    explicit BaseOptionsPresenter(BaseOptionsController *optionsController);
    ~BaseOptionsPresenter() override;

    // Null once the controller is gone.
    BaseOptionsController *optionsController() const { return m_optionsController; }

private:
    QPointer<BaseOptionsController> m_optionsController;
};
