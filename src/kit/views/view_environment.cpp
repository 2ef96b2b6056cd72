// View: the environment, values set on a view for its subtree.
#include "kit/views/view.h"

#include "kit/views/view_environment_p.h"

#include <memory>
#include <utility>
#include <vector>

namespace kit {

std::any View::readEnvironment(const detail::ViewEnvironmentKeyInfo &key) const
{
    std::any value = key.defaultValue();
    for (const View *v = this; v; v = v->m_superview) {
        if (!v->m_environment)
            continue;
        const auto found = v->m_environment->values.find(&key);
        if (found != v->m_environment->values.end()) {
            value = found->second;
            break;
        }
    }
    if (!m_environment)
        m_environment = std::make_unique<ViewEnvironmentStorage>();
    m_environment->reads.insert_or_assign(&key, value);
    return value;
}

void View::writeEnvironment(const detail::ViewEnvironmentKeyInfo &key, std::any value)
{
    if (!m_environment)
        m_environment = std::make_unique<ViewEnvironmentStorage>();
    auto &values = m_environment->values;
    const auto found = values.find(&key);
    if (found != values.end() && key.equal(found->second, value))
        return;
    values.insert_or_assign(&key, std::move(value));
    notifyEnvironmentReaders(&key);
}

void View::notifyEnvironmentReaders(const detail::ViewEnvironmentKeyInfo *key)
{
    // Readers are gathered first: a reader's hook may change the tree or destroy other views, so each is
    // looked at again (alive, and with what it reads then) just before it is told.
    std::vector<std::pair<std::weak_ptr<int>, View *>> readers;
    std::vector<View *> pending { this };
    while (!pending.empty()) {
        View *view = pending.back();
        pending.pop_back();
        if (view->m_environment && !view->m_environment->reads.empty())
            readers.emplace_back(view->m_environment->alive, view);
        for (const auto &subview : view->m_subviews)
            pending.push_back(subview.get());
    }

    for (const auto &[alive, reader] : readers) {
        if (alive.expired())
            continue;
        // Copied: reading below records into the same table.
        const auto reads = reader->m_environment->reads;
        bool changed = false;
        for (const auto &[readKey, lastSeen] : reads) {
            if (key && readKey != key)
                continue;
            if (!readKey->equal(reader->readEnvironment(*readKey), lastSeen))
                changed = true;
        }
        if (changed)
            reader->environmentDidChange();
    }
}

} // namespace kit
