/*
 * Defines the destructor out of line; the header only declares it.
 */
#include "platform/forms/WindowUi.h"

WindowUi::~WindowUi() = default;
