#pragma once

#include "kit/views/appearance_source.h"

namespace kit {

// An appearance source for tests: answers what it is told and signals each change.
class FakeAppearanceSource : public AppearanceSource
{
    Q_OBJECT

public:
    explicit FakeAppearanceSource(std::optional<bool> prefersDark = std::nullopt);

    std::optional<bool> prefersDark() const override { return m_prefersDark; }
    void setPrefersDark(std::optional<bool> prefersDark);

private:
    std::optional<bool> m_prefersDark;
};

} // namespace kit
