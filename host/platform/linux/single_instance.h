#pragma once
// One running instance per user: a second launch hands its working directory and
// arguments to the first and ends. Linux form: an flock'ed file stands for the named
// lock ("…-sim") and a Unix-domain socket beside it for the hand-over window ("…-siw"),
// both in the user's runtime directory.
#include <glib.h>

#include <functional>
#include <string>
#include <vector>

#include "handover.h"

namespace quarvo::platform {

class SingleInstance {
 public:
  enum class Role {
    kFirst,       // owns the lock and listens for later launches
    kHandedOver,  // the running instance took the arguments: end with status 0
    kUnmanaged,   // the lock is held but nobody listens: run as a full second instance
  };
  using OnForwarded = std::function<void(const handover::Forwarded&)>;

  SingleInstance() = default;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  ~SingleInstance();

  // `on_forwarded` runs on the main loop's thread for every hand-over received.
  Role start(const std::string& identifier, const std::vector<std::string>& args, OnForwarded on_forwarded);

 private:
  static gboolean on_connection(gint fd, GIOCondition condition, gpointer self);
  void serve(int client);

  int lock_fd_ = -1;
  int listen_fd_ = -1;
  unsigned watch_ = 0;
  std::string socket_path_;
  OnForwarded on_forwarded_;
};

}  // namespace quarvo::platform
