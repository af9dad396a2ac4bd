#pragma once
// ObservableList<T>: wraps a list and raises OnChanged (with the list) after every
// change made through the wrapper. The list is not copied: changes made to it directly
// raise nothing (InvokeNotify announces them). Errors of the list (an index out of
// range) reach the caller before anything is raised.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/observable/IObservableList.h"

namespace framework {

template <typename T>
class ObservableList : public IObservableList<T> {
 public:
  // Wraps a new empty list.
  ObservableList() : owned_(std::make_unique<std::vector<T>>()), _list(owned_.get()) {}
  // Wraps the caller's list, which must outlive the wrapper.
  explicit ObservableList(std::vector<T>& list) : _list(&list) {}
  ObservableList(const ObservableList&) = delete;
  ObservableList& operator=(const ObservableList&) = delete;

  int Count() const override { return static_cast<int>(_list->size()); }
  bool IsReadOnly() const override { return false; }
  const T& operator[](int index) const override { return (*_list)[InRange(index)]; }
  bool Contains(const T& item) const override { return IndexOf(item) >= 0; }
  int IndexOf(const T& item) const override {
    auto it = std::find(_list->begin(), _list->end(), item);
    return it == _list->end() ? -1 : static_cast<int>(it - _list->begin());
  }
  void CopyTo(std::vector<T>& array, int arrayIndex) const override {
    if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + _list->size() > array.size()) {
      throw std::out_of_range("ObservableList.CopyTo: the array is too small");
    }
    std::copy(_list->begin(), _list->end(), array.begin() + arrayIndex);
  }
  auto begin() const { return _list->cbegin(); }
  auto end() const { return _list->cend(); }

  void Set(int index, T item) override {
    (*_list)[InRange(index)] = std::move(item);
    Notify();
  }
  void Add(T item) override {
    _list->push_back(std::move(item));
    Notify();
  }
  void Insert(int index, T item) override {
    if (index < 0 || index > Count()) throw std::out_of_range("ObservableList.Insert: index out of range");
    _list->insert(_list->begin() + index, std::move(item));
    Notify();
  }
  void RemoveAt(int index) override {
    _list->erase(_list->begin() + static_cast<std::ptrdiff_t>(InRange(index)));
    Notify();
  }
  void Clear() override {
    _list->clear();
    Notify();
  }
  // Removes the first equal element; raises only when one was removed.
  bool Remove(const T& item) override {
    int at = IndexOf(item);
    if (at < 0) return false;
    _list->erase(_list->begin() + at);
    Notify();
    return true;
  }
  void InvokeNotify() override { Notify(); }

  engine::Event<const std::vector<T>&>& OnChanged() override { return onChanged_; }

 private:
  std::size_t InRange(int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("ObservableList: index out of range");
    return static_cast<std::size_t>(index);
  }
  void Notify() { onChanged_.Invoke(*_list); }

  std::unique_ptr<std::vector<T>> owned_;
  std::vector<T>* _list;
  engine::Event<const std::vector<T>&> onChanged_;
};

}  // namespace framework
