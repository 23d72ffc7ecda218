#pragma once

#include <QtGlobal>

// Which relative an "add" action or card adds to a person.
enum class InteractiveTreeRelation : quint8 { Father, Mother, Partner, Child, Sibling };
