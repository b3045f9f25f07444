/*
 * Registers BOOK as a component; its pickup state is class-wide.
 */
#include "scene/BOOK.h"

#include "platform/core/Registry.h"

VK_REGISTER(BOOK);
