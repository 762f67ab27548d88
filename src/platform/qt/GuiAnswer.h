// Asking the desktop's thread for an answer from another thread: `show` runs there (queued to
// `context`) and opens its dialog without blocking Qt's loop; the calling thread waits until
// the dialog hands its answer to the callback. A dialog that goes without answering (its
// context or the application is gone) answers `fallback`. Called on the desktop's thread
// itself, it runs a local event loop until the answer comes.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <functional>
#include <future>
#include <memory>

namespace platform::qt {

template <class T>
using Answer = std::function<void(T)>;

template <class T>
T AskOnGui(QObject* context, std::function<void(Answer<T>)> show, T fallback) {
  std::future<T> future;
  Answer<T> answer;
  {
    // Only the answer holds the promise: once every copy of it is gone unanswered, the future
    // reports the broken promise and the fallback is the answer.
    auto promise = std::make_shared<std::promise<T>>();
    future = promise->get_future();
    answer = [promise](T value) {
      try {
        promise->set_value(std::move(value));
      } catch (const std::future_error&) {
        // Answered already: only the first answer counts.
      }
    };
  }
  if (QThread::currentThread() == context->thread()) {
    QEventLoop loop;
    bool done = false;
    show([answer, &loop, &done](T value) {
      answer(std::move(value));
      done = true;
      loop.quit();
    });
    answer = nullptr;
    if (!done) loop.exec();
  } else {
    QMetaObject::invokeMethod(context, [show = std::move(show), answer = std::move(answer)] { show(answer); },
                              Qt::QueuedConnection);
    answer = nullptr;
  }
  try {
    return future.get();
  } catch (const std::future_error&) {
    return fallback;
  }
}

}  // namespace platform::qt
