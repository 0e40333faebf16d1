#pragma once
// A small memo of values worked out once per key (text sizes, shared palettes): a page built
// again asks for the same few values. The keys come from a bank and records of bounded size;
// the bound only guards memory (past it the memo starts again).

#include <QHash>

template <class Key, class Value>
class Remembered {
public:
    explicit Remembered(qsizetype bound) : bound_(bound) {}

    // The value of key, made by make() the first time it is asked for.
    template <class Make>
    Value get(const Key& key, Make&& make)
    {
        if (const auto it = values_.constFind(key); it != values_.constEnd())
            return *it;
        Value value = make();
        if (values_.size() >= bound_)
            values_.clear();
        values_.insert(key, value);
        return value;
    }

private:
    QHash<Key, Value> values_;
    qsizetype bound_;
};
