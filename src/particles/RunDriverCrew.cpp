/*
 * Flies handed-over particles on several worker threads and returns them strictly in hand-over
 * order. fly queues a slot in order_, which owns it, and in waiting_, where an idle worker picks
 * it up. takeBack waits on the front of order_ only. Queues and slot states change only under
 * mutex_, and the flight itself runs unlocked.
 */
#include "particles/RunDriverCrew.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace particles {

// material_ is declared before context_, so context_ is built pointing at the crew's own copy of
// the material rather than the program's record.
FlightCrew::FlightCrew(int threads, CrewRecords records)
    : material_(records.context.Materiau), control_(std::move(records.Controle)),
      context_(records.context.withMaterial(material_)) {
    threads_.reserve(static_cast<std::size_t>(std::max(threads, 1)));
    // A system that refuses more threads leaves the crew smaller; without any, the run cannot go on.
    try {
        // A count of 0 or less still starts one thread.
        for (int t = 0; t < std::max(threads, 1); ++t)
            threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        if (threads_.empty()) throw;
    }
}

FlightCrew::~FlightCrew() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        // This is cleared under the lock so no worker picks up another particle; workers already
        // flying finish, then return at their next wait.
        waiting_.clear();
    }
    toFly_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void FlightCrew::fly(std::unique_ptr<CrewParticle> p) {
    {
        std::lock_guard lock(mutex_);
        order_.push_back(std::make_unique<Slot>(Slot{.p = std::move(p)}));
        waiting_.push_back(order_.back().get());
    }
    toFly_.notify_one();
}

std::unique_ptr<CrewParticle> FlightCrew::takeBack() {
    std::unique_lock lock(mutex_);
    if (order_.empty()) return nullptr;
    // Only the oldest slot is waited for, so a later particle that has already flown stays queued
    // until those before it are taken.
    flown_.wait(lock, [this] { return order_.front()->state == Slot::Flown; });
    std::unique_ptr<CrewParticle> p = std::move(order_.front()->p);
    order_.pop_front();
    return p;
}

void FlightCrew::work() {
    for (;;) {
        Slot* slot = nullptr;
        {
            std::unique_lock lock(mutex_);
            toFly_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
            if (closing_) return;
            slot = waiting_.front();
            waiting_.pop_front();
            slot->state = Slot::Flying;
        }
        CrewParticle& p = *slot->p;
        const FlightInputs flightIn{.context = context_,
                                    .Options = p.Options,
                                    .Controle = control_,
                                    .Injection = p.Injection,
                                    .boxes = &p.boxes,
                                    .windowActs = false};
        // The exception is kept on the particle and the slot is still marked Flown below, so
        // takeBack is not left waiting on it.
        try {
            p.result = TireParticule(p.Particule, flightIn);
        } catch (...) {
            p.error = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            slot->state = Slot::Flown;
        }
        flown_.notify_all();
    }
}

int crewSize(int asked) {
    if (asked > 0) return asked;
    // hardware_concurrency may report 0, hence the floor of 1; asking for 0 on an 8-core machine
    // gives 8.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

} // namespace particles
