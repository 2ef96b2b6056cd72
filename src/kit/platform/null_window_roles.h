#pragma once

#include "kit/widgets/window_role_backend.h"

namespace kit {

// The window-role backend where the window system has no notion of desktop levels (offscreen tests,
// unknown platforms): Qt's own flags, which WindowRoles sets, are all there is.
class NullWindowRoles : public WindowRoleBackend
{
public:
    void apply(QWidget *window, WindowRole role, WindowOptions options) override;
    void setClickThrough(QWidget *window, bool clickThrough) override;
};

} // namespace kit
