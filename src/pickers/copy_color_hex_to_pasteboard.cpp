/*
 * Puts a colour's hex text on the application clipboard, so a QGuiApplication must already exist.
 */
#include "pickers/copy_color_hex_to_pasteboard.h"

#include "settings/color_functions.h"

#include <QClipboard>
#include <QGuiApplication>

void copyColorHexToPasteboard(const QColor &color)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    clipboard->setText(hexString(color), QClipboard::Clipboard);
}
