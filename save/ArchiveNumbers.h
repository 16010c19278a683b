#pragma once
// The numbers of a text archive written by std::to_chars instead of the
// stream's printf, which was a fifth of a save's time. Integers come out as
// the stream writes them; a floating point number comes out as the shortest
// text that reads back to the very same value, where the library asks for
// every digit its type could need ("1.000000015e-01" becomes "0.1"). Readers
// read both alike, so saves written either way load the same.
#include <locale>

class ArchiveNumberPut : public std::num_put<char> {
 protected:
  iter_type do_put(iter_type out, std::ios_base& format, char fill, long value) const override;
  iter_type do_put(iter_type out, std::ios_base& format, char fill, unsigned long value) const override;
  iter_type do_put(iter_type out, std::ios_base& format, char fill, long long value) const override;
  iter_type do_put(iter_type out, std::ios_base& format, char fill, unsigned long long value) const override;
  iter_type do_put(iter_type out, std::ios_base& format, char fill, double value) const override;

 private:
  template <class Integer>
  iter_type PutInteger(iter_type out, std::ios_base& format, char fill, Integer value) const;
};

// The classic locale with ArchiveNumberPut, made once: imbue it into the
// stream before the archive is made on it (the archive keeps the stream's
// number facets).
const std::locale& ArchiveNumberLocale();
