#include "ui/preview_worker.h"

#include <mutex>

#include <QMetaObject>

namespace corvane {
PreviewWorker::PreviewWorker(EngineContext context, FileSystem& fs,
                             std::function<Request()> snapshot, QObject* parent, Clock& clock)
    : QObject(parent),
      context_(std::move(context)),
      fs_(fs),
      snapshot_(std::move(snapshot)),
      quiet_(clock.MakeTimer([this] { Start(); })) {}

PreviewWorker::~PreviewWorker() {
  // The worker reads the file system the window owns: wait for it.
  if (thread_.joinable()) thread_.join();
}

void PreviewWorker::Schedule() {
  ++generation_;
  namesGiven_ = false;
  quiet_->Start(std::chrono::milliseconds(kQuietMilliseconds));
}

void PreviewWorker::RunNow() {
  ++generation_;
  namesGiven_ = false;
  quiet_->Stop();
  Start();
}

void PreviewWorker::JudgeNow() {
  ++generation_;
  namesGiven_ = true;
  quiet_->Stop();
  Start();
}

void PreviewWorker::Cancel() {
  ++generation_;
  quiet_->Stop();
  waiting_ = false;
}

bool PreviewWorker::busy() const { return quiet_->active() || computing_ || waiting_; }

void PreviewWorker::Start() {
  if (computing_) {
    waiting_ = true;
    return;
  }
  computing_ = true;
  waiting_ = false;
  const quint64 generation = generation_;
  // The snapshot is taken here, on the window's thread, and handed over whole.
  auto request = std::make_shared<Request>(snapshot_());
  // The one before has posted its answer already: joining it is brief.
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread([this, generation, request, context = context_, fs = &fs_,
                         namesGiven = namesGiven_]() mutable {
    auto answer = std::make_shared<Result<JudgedPreview>>(
        namesGiven ? JudgeGivenNames(request->items, request->options, *fs)
                   : BuildJudgedPreview(std::move(request->items), request->options, context, *fs));
    const quint64 listVersion = request->listVersion;
    // The snapshot and the answer end on the window's thread, handed over
    // under a lock: a reference let go of here would leave the window's next
    // change of the list unordered after this thread's reads (implicit
    // sharing checks its count relaxed).
    {
      const std::lock_guard lock(handover_.mutex);
      handover_.request = std::move(request);
      handover_.answer = std::move(answer);
      handover_.generation = generation;
      handover_.listVersion = listVersion;
    }
    // A call by name carries nothing this thread wrote outside the lock, and
    // Qt drops it should this object be destroyed first (which joins this
    // thread before the handover goes).
    QMetaObject::invokeMethod(this, "TakeAnswer", Qt::QueuedConnection);
  });
}

// The snapshot is let go of before the window hears of the answer, so that
// its next change of the list need not copy 100,000 items.
void PreviewWorker::TakeAnswer() {
  std::shared_ptr<Request> request;
  Answer answer;
  quint64 generation = 0;
  quint64 listVersion = 0;
  {
    const std::lock_guard lock(handover_.mutex);
    request = std::move(handover_.request);
    answer = std::move(handover_.answer);
    generation = handover_.generation;
    listVersion = handover_.listVersion;
  }
  request.reset();
  Finished(generation, answer, listVersion);
}

void PreviewWorker::Finished(quint64 generation, const Answer& answer, quint64 listVersion) {
  computing_ = false;
  if (generation == generation_ && !waiting_) {
    emit Ready(answer, listVersion);
    return;
  }
  if (waiting_) Start();
}

}  // namespace corvane
