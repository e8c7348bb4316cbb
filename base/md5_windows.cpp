#include <windows.h>
#include <wincrypt.h>

#include "base/md5.h"

namespace {

// CryptoAPI, looked up when first asked rather than imported: where
// advapi32 hands these calls on to cryptsp.dll (Windows 7), that DLL is
// then found by name after the program has made sure of the system
// folder's copy, not while the program is being loaded.
struct CryptoApi {
  decltype(&CryptAcquireContextW) acquireContext = nullptr;
  decltype(&CryptReleaseContext) releaseContext = nullptr;
  decltype(&CryptCreateHash) createHash = nullptr;
  decltype(&CryptHashData) hashData = nullptr;
  decltype(&CryptGetHashParam) getHashParam = nullptr;
  decltype(&CryptDestroyHash) destroyHash = nullptr;
};

template <typename Function>
void Find(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void (*)(void)>(GetProcAddress(module, name)));
}

bool FindCryptoApi(CryptoApi& api) {
  HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
  if (!advapi) return false;
  Find(advapi, "CryptAcquireContextW", api.acquireContext);
  Find(advapi, "CryptReleaseContext", api.releaseContext);
  Find(advapi, "CryptCreateHash", api.createHash);
  Find(advapi, "CryptHashData", api.hashData);
  Find(advapi, "CryptGetHashParam", api.getHashParam);
  Find(advapi, "CryptDestroyHash", api.destroyHash);
  return api.acquireContext && api.releaseContext && api.createHash && api.hashData && api.getHashParam &&
         api.destroyHash;
}

}  // namespace

Text Md5HexSystem(const Text& bytes) {
  CryptoApi api;
  if (!FindCryptoApi(api)) return "";
  HCRYPTPROV provider = 0;
  // No key container is needed for a hash: with CRYPT_VERIFYCONTEXT the
  // container is NULL, and NULL names the type's default provider.
  if (!api.acquireContext(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) &&
      !api.acquireContext(&provider, nullptr, nullptr, PROV_RSA_FULL, 0))
    return "";
  HCRYPTHASH hash = 0;
  if (!api.createHash(provider, CALG_MD5, 0, 0, &hash)) {
    api.releaseContext(provider, 0);
    return "";
  }
  Text copy = bytes;
  BYTE digest[16] = {};
  DWORD digestLength = sizeof digest;
  bool ok = api.hashData(hash, reinterpret_cast<const BYTE*>(copy.data()),
                          static_cast<DWORD>(copy.size()), 0) &&
            api.getHashParam(hash, HP_HASHVAL, digest, &digestLength, 0);
  api.destroyHash(hash);
  api.releaseContext(provider, 0);
  if (!ok || digestLength > sizeof digest) return "";
  static const char kDigits[] = "0123456789abcdef";
  Text hex;
  for (DWORD i = 0; i < digestLength; ++i) {
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 0x0F];
  }
  return hex;
}
