/*
 * Looks up a toolbar picture by command id: a fixed table turns the id into a theme icon name, and
 * Qt's theme engine turns the name into an icon. commandIcon runs the whole path and sets up the
 * theme on its way, so its callers need no earlier call to installAppIcons, only an existing GUI
 * application. Code that calls QIcon::fromTheme directly depends on that setup having run before.
 * The only state the setup keeps for itself is a mark on the application object.
 */
#include "appicons.h"

#include <QApplication>
#include <QHash>

namespace {

// The table is built at the first call, so it does not depend on the order of static initialisers,
// and the returned reference stays valid while the program runs. C++ also guards the build against
// two threads arriving at once.
const QHash<QString, QString> &iconNames()
{
    // An id should stand here once: a QHash keeps a single value for a repeated key. Icon names
    // may repeat, as IDM_COLOR and IDM_MNUFMTCOLOR both give format-fill-color. A name must match
    // an icon of the theme exactly; a misspelt one compiles and shows up only as a missing
    // picture.
    static const QHash<QString, QString> names = {
        {QStringLiteral("IDM_MNUFILENEW"), QStringLiteral("document-new")},
        {QStringLiteral("IDM_MNUFILEOPEN"), QStringLiteral("document-open")},
        {QStringLiteral("IDM_MNUFILEOVWRITE"), QStringLiteral("document-save")},
        {QStringLiteral("IDM_MNUFILESAVE"), QStringLiteral("document-save-as")},
        {QStringLiteral("IDM_MNUFILEPREV"), QStringLiteral("document-print-preview")},
        {QStringLiteral("IDM_MNUFILEPRINT"), QStringLiteral("document-print")},
        {QStringLiteral("IDM_MNUFILEEXIT"), QStringLiteral("application-exit")},
        {QStringLiteral("IDM_MNUFILELOADTDT"), QStringLiteral("document-import")},
        {QStringLiteral("IDM_MNUEXSYOKUIN"), QStringLiteral("document-export")},
        {QStringLiteral("IDM_MNUFILELOADSCAN"), QStringLiteral("tendra-scanner")},
        {QStringLiteral("IDM_MNUEDITUNDO"), QStringLiteral("edit-undo")},
        {QStringLiteral("IDM_MNUEDITCUT"), QStringLiteral("edit-cut")},
        {QStringLiteral("IDM_MNUEDITCOPY"), QStringLiteral("edit-copy")},
        {QStringLiteral("IDM_MNUEDITPASTE"), QStringLiteral("edit-paste")},
        {QStringLiteral("IDM_MNUEDITDEL"), QStringLiteral("edit-delete")},
        {QStringLiteral("IDM_MNUEDITALL"), QStringLiteral("edit-select-all")},
        {QStringLiteral("IDM_MNUEDITPAGEDEL"), QStringLiteral("tendra-page-delete")},
        {QStringLiteral("IDM_MNUEDITDELROW"), QStringLiteral("edit-table-delete-row")},
        {QStringLiteral("IDM_MNUEDITDELCOL"), QStringLiteral("edit-table-delete-column")},
        {QStringLiteral("IDM_MNUSTYOPEN"), QStringLiteral("tendra-style-open")},
        {QStringLiteral("IDM_MNUSTYSAVE"), QStringLiteral("tendra-style-save")},
        {QStringLiteral("IDM_MNUSTYDEFAULT"), QStringLiteral("tendra-style-default")},
        {QStringLiteral("IDM_MNUVIEWDATA"), QStringLiteral("view-form")},
        {QStringLiteral("IDM_MNUVIEWDESIGN"), QStringLiteral("document-edit")},
        {QStringLiteral("IDM_MNUVIEWSPREAD"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("IDM_MNUVIEWPRO"), QStringLiteral("document-properties")},
        {QStringLiteral("IDM_MNUVIEWMOVETOOL"), QStringLiteral("transform-move")},
        {QStringLiteral("IDM_MNUVIEWFSIZE"), QStringLiteral("zoom-in")},
        {QStringLiteral("IDM_MNUVIEWTOP"), QStringLiteral("go-first")},
        {QStringLiteral("IDM_MNUVIEWBACK"), QStringLiteral("go-previous")},
        {QStringLiteral("IDM_MNUVIEWNEXT"), QStringLiteral("go-next")},
        {QStringLiteral("IDM_MNUVIEWLAST"), QStringLiteral("go-last")},
        {QStringLiteral("IDM_MNUTOOLKIHON"), QStringLiteral("user-identity")},
        {QStringLiteral("IDM_MNUTOOLDOCUMAKER"), QStringLiteral("im-user")},
        {QStringLiteral("IDM_MNUTOOLSORT"), QStringLiteral("view-sort")},
        {QStringLiteral("IDM_MNUSORTASC"), QStringLiteral("view-sort-ascending")},
        {QStringLiteral("IDM_MNUSORTDSC"), QStringLiteral("view-sort-descending")},
        {QStringLiteral("IDM_MNUFONTZOOM0"), QStringLiteral("format-font-size-more")},
        {QStringLiteral("IDM_MNUFONTZOOM1"), QStringLiteral("format-font-size-less")},
        {QStringLiteral("IDM_BOLD"), QStringLiteral("format-text-bold")},
        {QStringLiteral("IDM_ITALIC"), QStringLiteral("format-text-italic")},
        {QStringLiteral("IDM_UNDERLINE"), QStringLiteral("format-text-underline")},
        {QStringLiteral("IDM_COLOR"), QStringLiteral("format-fill-color")},
        {QStringLiteral("IDM_MNUFMTCOLOR"), QStringLiteral("format-fill-color")},
        {QStringLiteral("IDM_MNUALIGNL"), QStringLiteral("align-horizontal-left")},
        {QStringLiteral("IDM_MNUALIGNR"), QStringLiteral("align-horizontal-right")},
        {QStringLiteral("IDM_MNUALIGNT"), QStringLiteral("align-vertical-top")},
        {QStringLiteral("IDM_MNUALIGNB"), QStringLiteral("align-vertical-bottom")},
        {QStringLiteral("IDM_MNUHEIGHT"), QStringLiteral("tendra-same-height")},
        {QStringLiteral("IDM_MNUWIDTH"), QStringLiteral("tendra-same-width")},
        {QStringLiteral("IDM_MNUORDERFRONT"), QStringLiteral("object-order-front")},
        {QStringLiteral("IDM_MNUORDERBACK"), QStringLiteral("object-order-back")},
        {QStringLiteral("IDM_MNUINSSHEET"), QStringLiteral("tab-new")},
        {QStringLiteral("IDM_MNUINSPAGE"), QStringLiteral("tendra-page-insert")},
        {QStringLiteral("IDM_MNUINSADDPAGE"), QStringLiteral("tendra-page-add")},
        {QStringLiteral("IDM_MNUINSBACKGR"), QStringLiteral("insert-image")},
        {QStringLiteral("IDM_MNUFMTPIC"), QStringLiteral("transform-scale")},
        {QStringLiteral("IDM_MNUFMTVIEWPIC"), QStringLiteral("view-visible")},
        {QStringLiteral("IDM_MNUFMTLABEL"), QStringLiteral("edit-rename")},
        {QStringLiteral("IDM_MNUFMTEASYSPR"), QStringLiteral("insert-table")},
        {QStringLiteral("IDM_MNUFMTROCK"), QStringLiteral("object-locked")},
        {QStringLiteral("IDM_MNUINSCTRL0"), QStringLiteral("edit-select")},
        {QStringLiteral("IDM_MNUINSCTRL1"), QStringLiteral("draw-text")},
        {QStringLiteral("IDM_MNUINSCTRL2"), QStringLiteral("insert-text")},
        {QStringLiteral("IDM_MNUINSCTRL3"), QStringLiteral("draw-line")},
        {QStringLiteral("IDM_MNUINSCTRL4"), QStringLiteral("draw-rectangle")},
        {QStringLiteral("IDM_MNUINSCTRL5"), QStringLiteral("tendra-frame")},
        {QStringLiteral("IDM_MNUINSCTRL6"), QStringLiteral("checkbox")},
        {QStringLiteral("IDM_MNUINSCTRL7"), QStringLiteral("image-x-generic")},
        {QStringLiteral("IDM_MNUINSCTRL8"), QStringLiteral("draw-halfcircle1")},
        {QStringLiteral("IDM_MNUINSROW"), QStringLiteral("edit-table-insert-row-above")},
        {QStringLiteral("IDM_MNUINSADDROW"), QStringLiteral("edit-table-insert-row-below")},
        {QStringLiteral("IDM_MNUINSCOL"), QStringLiteral("edit-table-insert-column-left")},
        {QStringLiteral("IDM_MNUINSADDCOL"), QStringLiteral("edit-table-insert-column-right")},
    };
    return names;
}

} // namespace

// Repeated calls end at the mark. Because it sits on the application object and not in a static
// variable, a later application object in the same process gets its own setup.
void installAppIcons()
{
    // instance() is null until the application exists, and the cast also gives null for a console
    // QCoreApplication. Both cases return with no mark set, so a call made too early does not
    // block a later one.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app || app->property("tendraIcons").toBool())
        return;
    app->setProperty("tendraIcons", true);
    // Earlier paths win, so :/icons/tendra is found before a theme of the same name on disk. The
    // existing paths stay behind it: /usr/share/icons alone becomes :/icons, /usr/share/icons.
    QStringList paths = QIcon::themeSearchPaths();
    paths.prepend(QStringLiteral(":/icons"));
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("tendra"));
    // Windows without an icon of their own (document windows, dialogs) take the program's.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tendra.svg")));
}

// The match is exact and case-sensitive: IDM_BOLD gives format-text-bold, idm_bold gives the empty
// default of QHash::value. Only the table is read, so no application object is needed.
QString commandIconName(const QString &id)
{
    return iconNames().value(id);
}

QIcon commandIcon(const QString &id)
{
    const QString name = commandIconName(id);
    // Returning ahead of the setup means that an id without a picture changes no application
    // state.
    if (name.isEmpty())
        return QIcon();
    // Must precede fromTheme, which would otherwise search whatever theme the desktop has set.
    installAppIcons();
    return QIcon::fromTheme(name);
}
