#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <variant>

// The pieces of an inline complication row (icons and texts), built by the complication values and drawn
// by the face framework's inline complication view. Value types; any thread.

// An image shown in place of a symbol (the artwork of the media that is playing).
struct ComplicationInlineBitmapAsset
{
    QString token; // identifies the image content; chosen by the producer of the image
    QImage image; // drawn by views and layers alike
    double cornerRadiusRatio = 0; // corner radius as a share of the side of the square it is drawn in

    // By token and corner-radius ratio only: a new image with the same token is no change.
    friend bool operator==(const ComplicationInlineBitmapAsset &a, const ComplicationInlineBitmapAsset &b)
    {
        return a.token == b.token && a.cornerRadiusRatio == b.cornerRadiusRatio;
    }
};

// A symbol (a symbol-font name such as "wind") or a bitmap.
class ComplicationInlineVisualAsset
{
public:
    static ComplicationInlineVisualAsset symbol(const QString &name)
    {
        return ComplicationInlineVisualAsset(name);
    }
    static ComplicationInlineVisualAsset bitmap(const ComplicationInlineBitmapAsset &asset)
    {
        return ComplicationInlineVisualAsset(asset);
    }

    bool isSymbol() const { return std::holds_alternative<QString>(m_value); }
    // The symbol's name; none for a bitmap.
    std::optional<QString> symbolName() const
    {
        if (const auto *name = std::get_if<QString>(&m_value))
            return *name;
        return std::nullopt;
    }
    // The bitmap; none for a symbol.
    std::optional<ComplicationInlineBitmapAsset> bitmapAsset() const
    {
        if (const auto *asset = std::get_if<ComplicationInlineBitmapAsset>(&m_value))
            return *asset;
        return std::nullopt;
    }

    // Same case with equal payloads.
    friend bool operator==(const ComplicationInlineVisualAsset &, const ComplicationInlineVisualAsset &)
        = default;

private:
    explicit ComplicationInlineVisualAsset(QString name)
        : m_value(std::move(name))
    {
    }
    explicit ComplicationInlineVisualAsset(ComplicationInlineBitmapAsset asset)
        : m_value(std::move(asset))
    {
    }

    std::variant<QString, ComplicationInlineBitmapAsset> m_value;
};

// One piece of an inline complication: a visual or a text.
class ComplicationInlineSegment
{
public:
    static ComplicationInlineSegment visual(const ComplicationInlineVisualAsset &asset)
    {
        return ComplicationInlineSegment(asset);
    }
    static ComplicationInlineSegment text(const QString &text) { return ComplicationInlineSegment(text); }

    bool isVisual() const { return std::holds_alternative<ComplicationInlineVisualAsset>(m_value); }
    // The visual; none for a text.
    std::optional<ComplicationInlineVisualAsset> visualAsset() const
    {
        if (const auto *asset = std::get_if<ComplicationInlineVisualAsset>(&m_value))
            return *asset;
        return std::nullopt;
    }
    // The text; none for a visual.
    std::optional<QString> textValue() const
    {
        if (const auto *text = std::get_if<QString>(&m_value))
            return *text;
        return std::nullopt;
    }

    // Same case with equal payloads.
    friend bool operator==(const ComplicationInlineSegment &, const ComplicationInlineSegment &) = default;

private:
    explicit ComplicationInlineSegment(ComplicationInlineVisualAsset asset)
        : m_value(std::move(asset))
    {
    }
    explicit ComplicationInlineSegment(QString text)
        : m_value(std::move(text))
    {
    }

    std::variant<ComplicationInlineVisualAsset, QString> m_value;
};
