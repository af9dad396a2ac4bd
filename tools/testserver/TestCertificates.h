#pragma once
// Certificates made at run time for local HTTPS servers: a certificate authority of
// its own, and server certificates it signs for given host names and IP addresses.
// EC P-256 keys, valid from an hour ago for two days. Nothing is kept on disk unless
// a caller writes it.

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

// A server's certificate (with the chain above it, when there is one) and key, as PEM.
struct ServerIdentity {
  std::string certificatePem;
  std::string privateKeyPem;
};

class TestCertificateAuthority {
 public:
  // Makes a new authority with its own key; `name` goes into its subject.
  explicit TestCertificateAuthority(std::string name = "Laneshift Test CA");
  ~TestCertificateAuthority();
  TestCertificateAuthority(const TestCertificateAuthority&) = delete;
  TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

  const std::string& CertificatePem() const { return certificatePem_; }
  // Writes the authority's certificate as a PEM file (for the client's trusted CA).
  bool WriteCertificate(const std::filesystem::path& file) const;

  // A server certificate signed by this authority, naming the DNS names and IP
  // addresses given as subject alternative names.
  ServerIdentity Issue(const std::vector<std::string>& dnsNames, const std::vector<std::string>& ipAddresses) const;

 private:
  std::string certificatePem_;
  std::string privateKeyPem_;
};

}  // namespace tools
