/*
 * Holds its controller through a QPointer without owning it, and sets no QObject parent.
 */
#include "core/panes/BaseOptionsPresenter.h"

#include "core/panes/BaseOptionsController.h"

BaseOptionsPresenter::BaseOptionsPresenter(BaseOptionsController *optionsController)
    : m_optionsController(optionsController)
{
}

BaseOptionsPresenter::~BaseOptionsPresenter() = default;
