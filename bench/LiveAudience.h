// Live clients for the benchmarks: WebSockets on /live in a process of their own
// (velmoc_live_audience), as browsers are, each noting in memory shared with the benchmark how
// many states it has had and when the last one came. The audience is "elsewhere" (it only takes
// processor time the program leaves idle, on the last core: as phones and other computers
// would) or "here" (an equal of the program on the same machine).
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>

namespace velmoc {

inline constexpr int kMaxAudience = 1024;

struct Seat {
    std::atomic<int> States{0};
    std::atomic<long long> LastNs{0};  // steady_clock, when the last state came
};

// The seats in a POSIX shared memory object, mapped by the benchmark and by the audience.
class SharedSeats {
  public:
    // Creates the object (create = true) or opens the one the benchmark created.
    SharedSeats(const std::string& name, bool create) : name_(name), owner_(create) {
        static_assert(std::atomic<long long>::is_always_lock_free);
        const int fd = shm_open(name.c_str(), create ? O_CREAT | O_EXCL | O_RDWR : O_RDWR, 0600);
        if (fd < 0) throw std::runtime_error("shm_open " + name);
        if (create && ftruncate(fd, kBytes) != 0) {
            close(fd);
            throw std::runtime_error("ftruncate " + name);
        }
        void* memory = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        if (memory == MAP_FAILED) throw std::runtime_error("mmap " + name);
        seats_ = static_cast<Seat*>(memory);  // zero-filled: every counter starts at 0
    }
    ~SharedSeats() {
        munmap(seats_, kBytes);
        if (owner_) shm_unlink(name_.c_str());
    }
    SharedSeats(const SharedSeats&) = delete;
    SharedSeats& operator=(const SharedSeats&) = delete;

    Seat& operator[](int i) { return seats_[i]; }
    const std::string& Name() const { return name_; }

  private:
    static constexpr std::size_t kBytes = sizeof(Seat) * kMaxAudience;
    std::string name_;
    bool owner_;
    Seat* seats_ = nullptr;
};

inline long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The audience process, started beside the benchmark's own executable and stopped with it.
class LiveAudience {
  public:
    LiveAudience(quint16 port, int clients, const QString& where)
        : clients_(clients), seats_("/velmoc-bench-" + std::to_string(getpid()), /*create=*/true) {
        if (clients > kMaxAudience) throw std::runtime_error("too many live clients");
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(
            QCoreApplication::applicationDirPath() + QStringLiteral("/velmoc_live_audience"),
            {QString::number(port), QString::number(clients), QString::fromStdString(seats_.Name()),
             where});
        if (!process_.waitForStarted()) throw std::runtime_error("velmoc_live_audience");
    }
    ~LiveAudience() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished();
    }

    int Size() const { return clients_; }
    Seat& operator[](int i) { return seats_[i]; }

  private:
    int clients_;
    SharedSeats seats_;
    QProcess process_;
};

}  // namespace velmoc
