/*
 * Turns a wallpaper variant into a text key, into JSON and back, and into a hash. Writing and
 * reading share one set of JSON key names, so a renamed key changes on both sides together. The
 * text and the JSON carry the nature as its raw value, while the hash takes its enum number.
 */
#include "wallpaper/wallpaper_variant_key.h"

#include <QStringList>

namespace {

namespace Key {
const QString provider = QStringLiteral("provider");
const QString asset = QStringLiteral("asset");
const QString style = QStringLiteral("style");
const QString appearance = QStringLiteral("appearance");
const QString colorScheme = QStringLiteral("colorScheme");
const QString nature = QStringLiteral("nature");
const QString frameIdentity = QStringLiteral("frameIdentity");
} // namespace Key

} // namespace

QString WallpaperVariantKey::token() const
{
    // Order and prefixes decide the text, so moving or renaming a part gives the same variant
    // another key. The frame identity brings its own "frame:" prefix, so none is added here.
    const QStringList parts {
        QStringLiteral("algorithm:representative-local-v3"),
        QLatin1String("provider:") + provider,
        QLatin1String("asset:") + asset,
        QLatin1String("style:") + style,
        QLatin1String("appearance:") + appearance,
        QLatin1String("colorscheme:") + colorScheme,
        QLatin1String("nature:") + rawValue(nature),
        frameIdentity.value_or(QStringLiteral("frame:nil")),
    };
    return parts.join(QLatin1Char('#'));
}

QJsonObject WallpaperVariantKey::toJson() const
{
    QJsonObject object {
        { Key::provider, provider },
        { Key::asset, asset },
        { Key::style, style },
        { Key::appearance, appearance },
        { Key::colorScheme, colorScheme },
        { Key::nature, rawValue(nature) },
    };
    if (frameIdentity)
        object.insert(Key::frameIdentity, *frameIdentity);
    return object;
}

std::optional<WallpaperVariantKey> WallpaperVariantKey::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    // Types are checked first because toString() turns a non-string into an empty string, which
    // would pass for a real value.
    for (const QString &key :
        { Key::provider, Key::asset, Key::style, Key::appearance, Key::colorScheme, Key::nature }) {
        if (!object.value(key).isString())
            return std::nullopt;
    }
    const std::optional<WallpaperNature> nature
        = fromRawValue<WallpaperNature>(object.value(Key::nature).toString());
    if (!nature)
        return std::nullopt;
    WallpaperVariantKey key {
        .provider = object.value(Key::provider).toString(),
        .asset = object.value(Key::asset).toString(),
        .style = object.value(Key::style).toString(),
        .appearance = object.value(Key::appearance).toString(),
        .colorScheme = object.value(Key::colorScheme).toString(),
        .nature = *nature,
        .frameIdentity = std::nullopt,
    };
    // A missing key reads as undefined. Undefined and null leave the identity absent, while a
    // number such as 3 fails the key.
    const QJsonValue frame = object.value(Key::frameIdentity);
    if (frame.isString())
        key.frameIdentity = frame.toString();
    else if (!frame.isUndefined() && !frame.isNull())
        return std::nullopt;
    return key;
}

size_t qHash(const WallpaperVariantKey &key, size_t seed)
{
    // An absent identity and an empty one are unequal but give the same text here, so has_value()
    // is hashed too.
    return qHashMulti(seed, key.provider, key.asset, key.style, key.appearance, key.colorScheme,
        int(key.nature), key.frameIdentity.value_or(QString()), key.frameIdentity.has_value());
}
