#pragma once

#include <QTest>
#include <QWidget>

#include <memory>

namespace EntryTestSupport {

// A shown top-level window for sheets and popovers to open on; null when it was not exposed.
inline std::unique_ptr<QWidget> shownWindow(const QSize &size)
{
    auto window = std::make_unique<QWidget>();
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

} // namespace EntryTestSupport
