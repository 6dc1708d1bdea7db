#pragma once
// Double arrays indexed from 0 up to an inclusive upper bound in each dimension, as the solver's
// algorithms address them (index 0 of a node or slot dimension is simply left unused). One
// contiguous block each, the last index varying fastest, so a station's nodes lie side by side.

#include "ui/LargeBlocks.h"

#include <cassert>
#include <cstddef>
#include <vector>

namespace jet {

class Array2D {
  public:
    Array2D() = default;
    Array2D(int upper1, int upper2) { redim(upper1, upper2); }

    // Re-creates the array zero-filled; the old block is released first, so a large store is
    // never held twice.
    void redim(int upper1, int upper2) {
        Block().swap(data_);
        upper1_ = upper1;
        upper2_ = upper2;
        data_.resize(static_cast<std::size_t>(upper1 + 1) * static_cast<std::size_t>(upper2 + 1), 0.0);
    }

    // The same, in the block already held when it is large enough and not four times too large:
    // arrays re-created at every run then touch no fresh memory.
    void redimKeepingBlock(int upper1, int upper2) {
        const std::size_t n = static_cast<std::size_t>(upper1 + 1) * static_cast<std::size_t>(upper2 + 1);
        if (n > data_.capacity() || n < data_.capacity() / 4) Block().swap(data_);
        upper1_ = upper1;
        upper2_ = upper2;
        data_.assign(n, 0.0);
    }

    double& operator()(int i, int j) { return data_[offset(i, j)]; }
    double operator()(int i, int j) const { return data_[offset(i, j)]; }
    // Where element (i, j) lies: the elements of its last index follow it in a row.
    const double* address(int i, int j) const { return &data_[offset(i, j)]; }

    int upper1() const { return upper1_; }
    int upper2() const { return upper2_; }

  private:
    std::size_t offset(int i, int j) const {
        assert(i >= 0 && i <= upper1_ && j >= 0 && j <= upper2_);
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(upper2_ + 1) +
               static_cast<std::size_t>(j);
    }

    int upper1_ = -1;
    int upper2_ = -1;
    using Block = std::vector<double, ui::LargeBlockAllocator<double>>; // huge pages when large
    Block data_;
};

class Array3D {
  public:
    Array3D() = default;
    Array3D(int upper1, int upper2, int upper3) { redim(upper1, upper2, upper3); }

    void redim(int upper1, int upper2, int upper3) {
        Block().swap(data_);
        upper1_ = upper1;
        upper2_ = upper2;
        upper3_ = upper3;
        data_.resize(static_cast<std::size_t>(upper1 + 1) * static_cast<std::size_t>(upper2 + 1) *
                         static_cast<std::size_t>(upper3 + 1),
                     0.0);
    }

    // The same, in the block already held when it is large enough and not four times too large.
    void redimKeepingBlock(int upper1, int upper2, int upper3) {
        const std::size_t n = count(upper1, upper2, upper3);
        if (!keepsBlock(upper1, upper2, upper3)) Block().swap(data_);
        upper1_ = upper1;
        upper2_ = upper2;
        upper3_ = upper3;
        data_.assign(n, 0.0);
    }

    // True when redimKeepingBlock to these bounds keeps the block held: it then allocates nothing.
    bool keepsBlock(int upper1, int upper2, int upper3) const {
        const std::size_t n = count(upper1, upper2, upper3);
        return n <= data_.capacity() && n >= data_.capacity() / 4;
    }

    double& operator()(int i, int j, int k) { return data_[offset(i, j, k)]; }
    double operator()(int i, int j, int k) const { return data_[offset(i, j, k)]; }
    // Where element (i, j, k) lies: the elements of its last index follow it in a row.
    const double* address(int i, int j, int k) const { return &data_[offset(i, j, k)]; }

    int upper1() const { return upper1_; }
    int upper2() const { return upper2_; }
    int upper3() const { return upper3_; }

  private:
    static std::size_t count(int upper1, int upper2, int upper3) {
        return static_cast<std::size_t>(upper1 + 1) * static_cast<std::size_t>(upper2 + 1) *
               static_cast<std::size_t>(upper3 + 1);
    }
    std::size_t offset(int i, int j, int k) const {
        assert(i >= 0 && i <= upper1_ && j >= 0 && j <= upper2_ && k >= 0 && k <= upper3_);
        return (static_cast<std::size_t>(i) * static_cast<std::size_t>(upper2_ + 1) +
                static_cast<std::size_t>(j)) *
                   static_cast<std::size_t>(upper3_ + 1) +
               static_cast<std::size_t>(k);
    }

    int upper1_ = -1;
    int upper2_ = -1;
    int upper3_ = -1;
    using Block = std::vector<double, ui::LargeBlockAllocator<double>>; // huge pages when large
    Block data_;
};

} // namespace jet
