#pragma once

#include <functional>

// Lets a sheet pause the documents' automatic saving while it works (the merge and slicing
// sheets). The application fills in the two operations at start-up; until then both do nothing.
// Every suspend() must be matched by exactly one resume().
namespace AutoSaveSuspension {
void setHandlers(std::function<void()> suspend, std::function<void()> resume);
void suspend();
void resume();
} // namespace AutoSaveSuspension
