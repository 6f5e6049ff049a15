#include "desktopfocus.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace widgets {

namespace {

std::function<DesktopKeys()> &probe()
{
    static std::function<DesktopKeys()> asked;
    return asked;
}

// A reply of the X server, freed as it goes.
template <typename Reply>
struct Owned
{
    Reply *reply;
    ~Owned() { std::free(reply); }
    Reply *operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

xcb_atom_t activeWindowAtom(xcb_connection_t *connection)
{
    static const char name[] = "_NET_ACTIVE_WINDOW";
    const Owned<xcb_intern_atom_reply_t> atom{
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr)};
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

DesktopKeys askX11()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return DesktopKeys::Unknown;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return DesktopKeys::Unknown;
    // The window manager's word: the window it made the active one, none when it gave the keys
    // to no window.
    static const xcb_atom_t active = activeWindowAtom(connection);
    if (active != XCB_ATOM_NONE) {
        const Owned<xcb_get_property_reply_t> property{xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, screen->root, active, XCB_ATOM_WINDOW, 0, 1), nullptr)};
        if (property && property->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(property.reply) >= int(sizeof(xcb_window_t))) {
            const xcb_window_t window = *static_cast<const xcb_window_t *>(xcb_get_property_value(property.reply));
            return window == XCB_NONE ? DesktopKeys::Nobody : DesktopKeys::Somebody;
        }
    }
    // Without it, the server's input focus: none, the pointer's window or the root is nobody's.
    const Owned<xcb_get_input_focus_reply_t> focus{xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)};
    if (!focus)
        return DesktopKeys::Unknown;
    const bool nobody = focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus->focus == screen->root;
    return nobody ? DesktopKeys::Nobody : DesktopKeys::Somebody;
}

} // namespace

DesktopKeys desktopKeys()
{
    if (probe())
        return probe()();
    return askX11();
}

void askDesktopKeysOf(std::function<DesktopKeys()> asked)
{
    probe() = std::move(asked);
}

} // namespace widgets
