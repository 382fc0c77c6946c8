// A growable array of values, as the SDK's interfaces pass them. Emptying it
// keeps its room, so an array refilled at every cursor move stops allocating
// once it has grown.
#pragma once

#include <algorithm>
#include <vector>

template <class T> class AcArray {
public:
    AcArray() = default;
    explicit AcArray(int physicalLength) { m_items.reserve(physicalLength > 0 ? physicalLength : 0); }

    int length() const { return (int)m_items.size(); }
    int logicalLength() const { return length(); }
    int physicalLength() const { return (int)m_items.capacity(); }
    bool isEmpty() const { return m_items.empty(); }

    T& operator[](int i) { return m_items[i]; }
    const T& operator[](int i) const { return m_items[i]; }
    T& at(int i) { return m_items.at(i); }
    const T& at(int i) const { return m_items.at(i); }
    T& first() { return m_items.front(); }
    const T& first() const { return m_items.front(); }
    T& last() { return m_items.back(); }
    const T& last() const { return m_items.back(); }
    const T* asArrayPtr() const { return m_items.data(); }
    T* asArrayPtr() { return m_items.data(); }

    // The index of the new element.
    int append(const T& value)
    {
        m_items.push_back(value);
        return length() - 1;
    }
    AcArray& removeAt(int i)
    {
        m_items.erase(m_items.begin() + i);
        return *this;
    }
    AcArray& removeAll()
    {
        m_items.clear();
        return *this;
    }
    AcArray& setLogicalLength(int n)
    {
        m_items.resize(n > 0 ? n : 0);
        return *this;
    }
    AcArray& setPhysicalLength(int n)
    {
        m_items.reserve(n > 0 ? n : 0);
        return *this;
    }
    bool contains(const T& value) const { return find(value) >= 0; }
    // -1 when absent.
    int find(const T& value) const
    {
        auto it = std::find(m_items.begin(), m_items.end(), value);
        return it == m_items.end() ? -1 : (int)(it - m_items.begin());
    }
    bool operator==(const AcArray& other) const { return m_items == other.m_items; }
    bool operator!=(const AcArray& other) const { return m_items != other.m_items; }

private:
    std::vector<T> m_items;
};
