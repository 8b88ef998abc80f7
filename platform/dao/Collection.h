#pragma once

#include "platform/dao/Error.h"
#include "platform/dao/NameIndex.h"

#include <functional>
#include <memory>
#include <vector>

namespace torvex::dao {

// An engine collection (Fields, Indexes, TableDefs): items by position in
// append order and by name without regard to case. The owner may hook the
// append and delete to write them to the file; a hook that throws leaves the
// collection as it was.
template <typename T>
class Collection {
public:
    using Ptr = std::shared_ptr<T>;

    int count() const { return int(items_.size()); }
    bool contains(QAnyStringView name) const { return index_.find(name) >= 0; }
    int indexOf(QAnyStringView name) const { return index_.find(name); }

    // Error 3265 for a position or name that is not there.
    const Ptr &operator[](int position) const
    {
        if (position < 0 || position >= count())
            throw Error(err::ItemNotFound, QString::number(position));
        return items_[size_t(position)];
    }
    const Ptr &operator[](QAnyStringView name) const
    {
        const int i = index_.find(name);
        if (i < 0)
            throw Error(err::ItemNotFound, name.toString());
        return items_[size_t(i)];
    }

    void Append(const Ptr &item)
    {
        if (!item)
            throw Error(err::ObjectNotSet);
        if (contains(item->name()))
            throw Error(duplicateError, item->name());
        if (onAppend)
            onAppend(item);
        items_.push_back(item);
        index_.add(item->name(), count() - 1);
    }

    void Delete(QAnyStringView name)
    {
        const int i = index_.find(name);
        if (i < 0)
            throw Error(err::ItemNotFound, name.toString());
        if (onDelete)
            onDelete(items_[size_t(i)]);
        items_.erase(items_.begin() + i);
        reindex();
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // For the owner.
    void setItems(std::vector<Ptr> items)
    {
        items_ = std::move(items);
        reindex();
    }
    std::function<void(const Ptr &)> onAppend;
    std::function<void(const Ptr &)> onDelete;
    int duplicateError = err::FieldExists;

private:
    void reindex()
    {
        index_.clear();
        for (size_t i = 0; i < items_.size(); ++i)
            index_.add(items_[i]->name(), int(i));
    }
    std::vector<Ptr> items_;
    NameIndex index_;
};

} // namespace torvex::dao
