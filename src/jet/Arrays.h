#pragma once
// Double arrays indexed from 0 up to an inclusive upper bound in each dimension, as the solver's
// algorithms address them (index 0 of a node or slot dimension is simply left unused). One
// contiguous block each, the last index varying fastest, so a station's nodes lie side by side.

#include "ui/LargeBlocks.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <utility>

namespace jet {

// The block of doubles under an array: exactly as many as asked for (its capacity), from
// ui::allocateLargeBlock (zero-filled when new). Elements beyond the size hold what the block holds.
class DoubleBlock {
  public:
    DoubleBlock() = default;
    DoubleBlock(const DoubleBlock& other) {
        if (other.size_ == 0) return;
        p_ = static_cast<double*>(ui::allocateLargeBlock(other.size_ * sizeof(double)));
        size_ = capacity_ = other.size_;
        std::memcpy(p_, other.p_, size_ * sizeof(double));
    }
    DoubleBlock(DoubleBlock&& other) noexcept { swap(other); }
    DoubleBlock& operator=(DoubleBlock other) noexcept {
        swap(other);
        return *this;
    }
    ~DoubleBlock() { ui::releaseLargeBlock(p_, capacity_ * sizeof(double)); }

    void swap(DoubleBlock& other) noexcept {
        std::swap(p_, other.p_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }
    // Gives the block back.
    void release() noexcept { DoubleBlock().swap(*this); }
    // n elements: within the capacity the block stays; beyond it (or from an empty one) a block of
    // exactly n takes its place, the elements kept moved into it.
    void resize(std::size_t n) {
        if (n > capacity_) {
            p_ = static_cast<double*>(ui::growLargeBlock(p_, capacity_ * sizeof(double), n * sizeof(double)));
            capacity_ = n;
        }
        size_ = n;
    }

    double* data() noexcept { return p_; }
    const double* data() const noexcept { return p_; }
    std::size_t size() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }
    double& operator[](std::size_t i) { return p_[i]; }
    const double& operator[](std::size_t i) const { return p_[i]; }

  private:
    double* p_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class Array2D {
  public:
    Array2D() = default;
    Array2D(int upper1, int upper2) { redim(upper1, upper2); }

    // Re-creates the array zero-filled; the old block is released first, so a large store is
    // never held twice.
    void redim(int upper1, int upper2) {
        data_.release();
        upper1_ = upper1;
        upper2_ = upper2;
        data_.resize(static_cast<std::size_t>(upper1 + 1) * static_cast<std::size_t>(upper2 + 1));
    }

    // New bounds in the block already held when it is large enough and not four times too large,
    // in a new block otherwise, without filling it: the elements hold what the block holds (zeros
    // in a new block). For arrays re-created at every run whose elements are written before they
    // are read: such a run then neither touches fresh memory nor writes the array twice.
    void redimReusingBlock(int upper1, int upper2) {
        const std::size_t n = static_cast<std::size_t>(upper1 + 1) * static_cast<std::size_t>(upper2 + 1);
        if (n > data_.capacity() || n < data_.capacity() / 4) data_.release();
        upper1_ = upper1;
        upper2_ = upper2;
        data_.resize(n);
    }

    // A new upper bound of the first index; every element within both bounds keeps its value, the
    // rows added hold what the block holds. The rows stay in the block held when it is large
    // enough to grow into; otherwise they move into a block of just the new size (their pages
    // moved rather than copied where the blocks are mapped). To shrink, they are copied into a
    // block of just the new size, so that an array cut down gives its memory back.
    void redimUpper1(int upper1) {
        const std::size_t rowLength = static_cast<std::size_t>(upper2_ + 1);
        const std::size_t n = static_cast<std::size_t>(upper1 + 1) * rowLength;
        if (upper1 > upper1_) {
            data_.resize(n);
        } else if (upper1 != upper1_) {
            Block moved;
            moved.resize(n);
            std::memcpy(moved.data(), data_.data(), std::min(n, data_.size()) * sizeof(double));
            data_.swap(moved);
        }
        upper1_ = upper1;
    }

    double& operator()(int i, int j) { return data_[offset(i, j)]; }
    double operator()(int i, int j) const { return data_[offset(i, j)]; }
    // Where element (i, j) lies: the elements of its last index follow it in a row.
    const double* address(int i, int j) const { return &data_[offset(i, j)]; }
    double* address(int i, int j) { return &data_[offset(i, j)]; }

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
    using Block = DoubleBlock; // huge pages when large
    Block data_;
};

class Array3D {
  public:
    Array3D() = default;
    Array3D(int upper1, int upper2, int upper3) { redim(upper1, upper2, upper3); }

    void redim(int upper1, int upper2, int upper3) {
        data_.release();
        upper1_ = upper1;
        upper2_ = upper2;
        upper3_ = upper3;
        data_.resize(count(upper1, upper2, upper3));
    }

    // New bounds in the block already held when it is large enough and not four times too large,
    // in a new block otherwise, without filling it: the elements hold what the block holds (zeros
    // in a new block). For arrays whose elements are written before they are read.
    void redimReusingBlock(int upper1, int upper2, int upper3) {
        const std::size_t n = count(upper1, upper2, upper3);
        if (!keepsBlock(upper1, upper2, upper3)) data_.release();
        upper1_ = upper1;
        upper2_ = upper2;
        upper3_ = upper3;
        data_.resize(n);
    }

    // A new upper bound of the second index; every element within both bounds keeps its value, the
    // elements added hold what the block holds. Each plane of the first index moves as one block:
    // within the block held when it is large enough to grow into, or else within a block of just
    // the new size that the held one's pages move into (copied where the blocks are not mapped);
    // to shrink, into a block of just the new size, so that an array cut down gives its memory back.
    void redimUpper2(int upper2) {
        const std::size_t rowLength = static_cast<std::size_t>(upper3_ + 1);
        const std::size_t oldPlane = static_cast<std::size_t>(upper2_ + 1) * rowLength;
        const std::size_t newPlane = static_cast<std::size_t>(upper2 + 1) * rowLength;
        const std::size_t planes = static_cast<std::size_t>(upper1_ + 1);
        if (upper2 > upper2_) {
            data_.resize(planes * newPlane);
            // From the last plane back, so that no plane is overwritten before it has moved.
            for (std::size_t s = planes; s-- > 1;)
                std::memmove(data_.data() + s * newPlane, data_.data() + s * oldPlane,
                             oldPlane * sizeof(double));
        } else if (upper2 != upper2_) {
            Block moved;
            moved.resize(planes * newPlane);
            for (std::size_t s = 0; s < planes; ++s)
                std::memcpy(moved.data() + s * newPlane, data_.data() + s * oldPlane,
                            std::min(oldPlane, newPlane) * sizeof(double));
            data_.swap(moved);
        }
        upper2_ = upper2;
    }

    // The largest upper bound of the second index that the block held can take.
    int upper2InBlock() const {
        return upper1_ < 0 || upper3_ < 0 ? upper2_ : upper2InBlock(upper1_, upper3_);
    }
    // The same with these bounds of the first and last index (-1 where it can take none).
    int upper2InBlock(int upper1, int upper3) const {
        const std::size_t perSecondIndex =
            static_cast<std::size_t>(upper1 + 1) * static_cast<std::size_t>(upper3 + 1);
        return perSecondIndex == 0 ? -1 : static_cast<int>(data_.capacity() / perSecondIndex) - 1;
    }

    // True when redimReusingBlock to these bounds keeps the block held: it then allocates nothing.
    bool keepsBlock(int upper1, int upper2, int upper3) const {
        const std::size_t n = count(upper1, upper2, upper3);
        return n <= data_.capacity() && n >= data_.capacity() / 4;
    }

    // Zeros the planes of the first index from..to; the whole pages among them then hold no memory
    // until they are written (ui::zeroLargeBlockRange).
    void zeroPlanes(int from, int to) {
        if (from > to) return;
        const std::size_t plane =
            static_cast<std::size_t>(upper2_ + 1) * static_cast<std::size_t>(upper3_ + 1);
        ui::zeroLargeBlockRange(data_.capacity() * sizeof(double), address(from, 0, 0),
                                static_cast<std::size_t>(to - from + 1) * plane * sizeof(double));
    }

    double& operator()(int i, int j, int k) { return data_[offset(i, j, k)]; }
    double operator()(int i, int j, int k) const { return data_[offset(i, j, k)]; }
    // Where element (i, j, k) lies: the elements of its last index follow it in a row.
    const double* address(int i, int j, int k) const { return &data_[offset(i, j, k)]; }
    double* address(int i, int j, int k) { return &data_[offset(i, j, k)]; }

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
    using Block = DoubleBlock; // huge pages when large
    Block data_;
};

} // namespace jet
