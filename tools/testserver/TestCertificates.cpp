/*
 * Builds X.509 certificates with OpenSSL: a self-signed root, and server certificates signed by
 * it. The constructor makes the root and keeps it and its key only as PEM text, which Issue parses
 * back on each call before it signs with them. Both paths take an unsigned certificate from
 * NewCert, set the issuer, add extensions and sign last, because the signature covers everything
 * set before it. Fail reports errors as std::runtime_error.
 */
#include "tools/testserver/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace tools {
namespace {

// The free function is a template argument, so the deleter holds no state. It has to return void,
// which is why BioPtr uses BIO_free_all and not BIO_free, which returns int.
template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

[[noreturn]] void Fail(const char* what) {
  // Empties this thread's OpenSSL error queue, so that old entries are not mistaken for the
  // failure of a later TLS call.
  ERR_clear_error();
  throw std::runtime_error(std::string("test certificates: ") + what);
}

KeyPtr NewKey() {
  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) Fail("cannot make a key");
  return key;
}

std::string KeyPem(EVP_PKEY* key) {
  BioPtr bio(BIO_new(BIO_s_mem()));
  // With no cipher given the key is written unencrypted, so ReadKey needs no passphrase.
  if (!PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr)) Fail("cannot write a key");
  char* data = nullptr;
  long size = BIO_get_mem_data(bio.get(), &data);
  // data points into the BIO's own buffer and has no terminating zero, so it is copied by length
  // before bio is freed.
  return std::string(data, static_cast<std::size_t>(size));
}

std::string CertPem(X509* cert) {
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (!PEM_write_bio_X509(bio.get(), cert)) Fail("cannot write a certificate");
  char* data = nullptr;
  long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

KeyPtr ReadKey(const std::string& pem) {
  // The BIO reads straight from pem without copying it, so pem must outlive it.
  BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
  if (!key) Fail("cannot read a key");
  return key;
}

CertPtr ReadCert(const std::string& pem) {
  BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  CertPtr cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
  if (!cert) Fail("cannot read a certificate");
  return cert;
}

// The context carries both certificates because some values are computed from them: "hash" uses
// the subject's public key, "keyid:always" the issuer's key identifier.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!ext) Fail("cannot make an extension");
  // Adds a copy at the end (-1), so ext is still owned here and must be freed.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for `key` named `commonName`, not yet signed; its issuer is set later.
CertPtr NewCert(EVP_PKEY* key, const std::string& commonName) {
  CertPtr cert(X509_new());
  if (!cert) Fail("cannot make a certificate");
  // Versions count from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  serial[0] &= 0x7F;  // a positive serial number
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
  BN_free(number);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  // Counted from now, not from notBefore: 172800 seconds ahead, so the whole span is 49 hours.
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2L * 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Laneshift tests"), -1, -1,
                             0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  return cert;
}

}  // namespace

TestCertificateAuthority::TestCertificateAuthority(std::string name) {
  KeyPtr key = NewKey();
  CertPtr cert = NewCert(key.get(), name);
  // Issuer equal to subject, signed with its own key below, makes this a root.
  X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get()));
  AddExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  // Issue copies this identifier into the certificates it signs, so the root must have it.
  AddExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash");
  if (!X509_sign(cert.get(), key.get(), EVP_sha256())) Fail("cannot sign the authority");
  certificatePem_ = CertPem(cert.get());
  privateKeyPem_ = KeyPem(key.get());
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

bool TestCertificateAuthority::WriteCertificate(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << certificatePem_;
  // Flushing first brings late write errors into the result; a file that could not be opened also
  // gives false.
  return static_cast<bool>(out.flush());
}

ServerIdentity TestCertificateAuthority::Issue(const std::vector<std::string>& dnsNames,
                                               const std::vector<std::string>& ipAddresses) const {
  KeyPtr caKey = ReadKey(privateKeyPem_);
  CertPtr caCert = ReadCert(certificatePem_);
  KeyPtr key = NewKey();
  std::string commonName = !dnsNames.empty() ? dnsNames.front() : !ipAddresses.empty() ? ipAddresses.front() : "server";
  CertPtr cert = NewCert(key.get(), commonName);
  X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert.get()));
  std::string names;
  for (const auto& dns : dnsNames) names += (names.empty() ? "" : ",") + std::string("DNS:") + dns;
  for (const auto& ip : ipAddresses) names += (names.empty() ? "" : ",") + std::string("IP:") + ip;
  AddExtension(cert.get(), caCert.get(), NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(cert.get(), caCert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
  AddExtension(cert.get(), caCert.get(), NID_ext_key_usage, "serverAuth");
  AddExtension(cert.get(), caCert.get(), NID_subject_key_identifier, "hash");
  AddExtension(cert.get(), caCert.get(), NID_authority_key_identifier, "keyid:always");
  if (!names.empty()) AddExtension(cert.get(), caCert.get(), NID_subject_alt_name, names);
  if (!X509_sign(cert.get(), caKey.get(), EVP_sha256())) Fail("cannot sign a server certificate");
  // The server's certificate comes first and its issuer after it, the order TLS uses for a chain.
  // The key returned is the server's, not the authority's.
  return {CertPem(cert.get()) + certificatePem_, KeyPem(key.get())};
}

}  // namespace tools
