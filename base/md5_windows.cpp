#include <windows.h>
#include <wincrypt.h>

#include "base/md5.h"

Text Md5HexSystem(const Text& bytes) {
  HCRYPTPROV provider = 0;
  // No key container is needed for a hash: with CRYPT_VERIFYCONTEXT the
  // container is NULL, and NULL names the type's default provider.
  if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) &&
      !CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, 0))
    return "";
  HCRYPTHASH hash = 0;
  if (!CryptCreateHash(provider, CALG_MD5, 0, 0, &hash)) {
    CryptReleaseContext(provider, 0);
    return "";
  }
  Text copy = bytes;
  BYTE digest[16] = {};
  DWORD digestLength = sizeof digest;
  bool ok = CryptHashData(hash, reinterpret_cast<const BYTE*>(copy.data()),
                          static_cast<DWORD>(copy.size()), 0) &&
            CryptGetHashParam(hash, HP_HASHVAL, digest, &digestLength, 0);
  CryptDestroyHash(hash);
  CryptReleaseContext(provider, 0);
  if (!ok || digestLength > sizeof digest) return "";
  static const char kDigits[] = "0123456789abcdef";
  Text hex;
  for (DWORD i = 0; i < digestLength; ++i) {
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 0x0F];
  }
  return hex;
}
