#pragma once

#include "core/forms/UserInterfaceLayoutStrategy.h"

#include <QRect>

#include <vector>

class UserInterfaceLayoutable;

// Places layoutables by one of its strategies, chosen by the width (see
// UserInterfaceLayoutStrategy). Pure geometry on whole points: frames start at the origin of
// the container and the answer is the height the layoutables need at that width.
class UserInterfaceLayouter
{
public:
    UserInterfaceLayouter();
    ~UserInterfaceLayouter();

    void setLayoutStrategies(const UserInterfaceLayoutStrategies &strategies);
    UserInterfaceLayoutStrategies layoutStrategies() const { return m_strategies; }
    // The strategy that applies at the width; a vertical stack when none is set.
    UserInterfaceLayoutStrategy strategyForWidth(int width) const;

    // Computes the frames of the participating layoutables at the width and answers the height.
    // With assign, each gets its frame through setTargetFrame(); the others keep theirs.
    int calculateTargetFramesForLayoutablesAndReturnHeight(
        const std::vector<UserInterfaceLayoutable *> &layoutables, int width, bool assign);

    // The frames alone, in the order of the participating layoutables.
    std::vector<QRect>
    calculateTargetFrames(const std::vector<UserInterfaceLayoutable *> &layoutables, int width,
                          int *height) const;

    void teardown();

private:
    UserInterfaceLayoutStrategies m_strategies;
};
