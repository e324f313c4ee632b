/*
 * Seals secrets with XChaCha20-Poly1305, binding `context` as associated data. The stored form is
 * "s1:" followed by URL-safe unpadded base64 of nonce, ciphertext and tag. open reverses seal and
 * gives nothing on any mismatch. load_or_create_key supplies the raw key bytes Sealer takes,
 * reading the key file or creating it exactly once.
 */
#include "core/sealing.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace quarvo::sealing {
namespace {

constexpr std::string_view kPrefix = "s1:";
constexpr int kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

// ENCODED_LEN includes the terminating NUL, so strlen trims the string back to the encoded text.
std::string to_base64(const std::vector<unsigned char>& raw) {
  std::string out(sodium_base64_ENCODED_LEN(raw.size(), kBase64), '\0');
  sodium_bin2base64(out.data(), out.size(), raw.data(), raw.size(), kBase64);
  out.resize(std::strlen(out.c_str()));
  return out;
}

// The buffer is as long as the text, which is always enough since base64 expands. No characters
// are ignored, so embedded whitespace fails the decode, and `len` gives the decoded size.
std::optional<std::vector<unsigned char>> from_base64(std::string_view text) {
  std::vector<unsigned char> raw(text.size());
  std::size_t len = 0;
  if (sodium_base642bin(raw.data(), raw.size(), text.data(), text.size(), nullptr, &len, nullptr, kBase64) != 0)
    return std::nullopt;
  raw.resize(len);
  return raw;
}

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

// Takes raw bytes, not base64; load_or_create_key returns that form.
Sealer::Sealer(std::string key) : key_(std::move(key)) {
  if (key_.size() != kKeyBytes) throw std::invalid_argument("a sealing key holds 32 bytes");
}

// The key bytes are wiped when the Sealer is destroyed.
Sealer::~Sealer() { sodium_memzero(key_.data(), key_.size()); }

std::string Sealer::seal(std::string_view plain, std::string_view context) const {
  constexpr std::size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  // Layout: nonce, then ciphertext, then authentication tag.
  std::vector<unsigned char> out(kNonce + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
  // A random nonce per call, so sealing the same text twice gives different results.
  randombytes_buf(out.data(), kNonce);
  unsigned long long written = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(out.data() + kNonce, &written, bytes(plain), plain.size(),
                                             bytes(context), context.size(), nullptr, out.data(), bytes(key_));
  out.resize(kNonce + written);
  return std::string(kPrefix) + to_base64(out);
}

// Anything without the prefix, with bad base64 or too short for a nonce and a tag fails before
// decryption; the shortest valid input seals an empty text.
std::optional<std::string> Sealer::open(std::string_view sealed, std::string_view context) const {
  constexpr std::size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  if (!is_sealed(sealed)) return std::nullopt;
  const auto raw = from_base64(sealed.substr(kPrefix.size()));
  if (!raw || raw->size() < kNonce + crypto_aead_xchacha20poly1305_ietf_ABYTES) return std::nullopt;
  std::string plain(raw->size() - kNonce - crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
  unsigned long long len = 0;
  // Decryption checks the tag over the ciphertext and the context; a wrong key, an altered byte or
  // another context returns nonzero.
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &len, nullptr,
                                                 raw->data() + kNonce, raw->size() - kNonce, bytes(context),
                                                 context.size(), raw->data(), bytes(key_)) != 0)
    return std::nullopt;
  plain.resize(len);
  return plain;
}

// rfind from position 0 is a starts-with test.
bool Sealer::is_sealed(std::string_view stored) { return stored.rfind(kPrefix, 0) == 0; }

std::string load_or_create_key(const std::string& path) {
  // Gives nothing only when the file cannot be opened. A file that opens but holds no valid key
  // throws instead of being overwritten; trailing newlines, carriage returns and spaces are
  // trimmed first.
  auto read_key = [&]() -> std::optional<std::string> {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    std::string line = text.str();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    const auto raw = from_base64(line);
    if (!raw || raw->size() != kKeyBytes)
      throw std::runtime_error("the key file " + path + " does not hold a key of this server");
    return std::string(raw->begin(), raw->end());
  };
  if (auto key = read_key()) return *key;

  std::vector<unsigned char> raw(kKeyBytes);
  randombytes_buf(raw.data(), raw.size());
  const std::string text = to_base64(raw) + "\n";
  sodium_memzero(raw.data(), raw.size());
  // Written under a temporary name and linked into place: a second server
  // starting at the same moment either links first or reads the finished file.
  const std::string temp = path + ".new." + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot create the key file " + path + ": " + std::strerror(errno));
  // fsync runs before linking, so the final name never points at unwritten data.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  // link, unlike rename, fails with EEXIST when another server already made the file, and then
  // that file is read instead.
  const bool linked = written && ::link(temp.c_str(), path.c_str()) == 0;
  // errno is saved before unlink can change it.
  const int link_errno = errno;
  ::unlink(temp.c_str());
  if (!written) throw std::runtime_error("cannot write the key file " + path);
  if (!linked && link_errno != EEXIST)
    throw std::runtime_error("cannot create the key file " + path + ": " + std::strerror(link_errno));
  // Reads back rather than returning the new key, so a server that lost the race uses the winner's
  // key.
  if (auto key = read_key()) return *key;
  throw std::runtime_error("cannot read the key file " + path);
}

}  // namespace quarvo::sealing
