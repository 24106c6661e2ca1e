/*
 * Builds sound files byte by byte in strings. PcmTone computes samples and hands them to Wave,
 * which nests chunks from the inside out, so that each length is known before its header is
 * written. A MidiTrack instead gathers events in track_ in the order of the calls, and File adds
 * the headers and the end mark. RIFF numbers go low byte first, MIDI numbers high byte first.
 */
#include "sound_files.h"

#include <cmath>
#include <numbers>

namespace demo {

namespace {

void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutBig(std::string& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// Splits a MIDI delta time into groups of seven bits, highest first; every byte but the last has
// its top bit set. 200 becomes 0x81 0x48, and 0 still gives one byte.
std::string VarLen(std::uint32_t v) {
    std::string bytes(1, static_cast<char>(v & 0x7F));
    while (v >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    return bytes;
}

std::string Chunk(const char* id, const std::string& body) {
    std::string out(id, 4);
    // The length leaves out the padding byte that keeps chunks at even offsets: a body of 3 bytes
    // states 3 but takes 12 with its header.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2) out += '\0';
    return out;
}

}  // namespace

std::string Wave(const WaveFormat& format, const std::string& data, std::uint32_t frames) {
    std::string fmt;
    Put16(fmt, format.tag);
    Put16(fmt, format.channels);
    Put32(fmt, format.rate);
    // At 22050 Hz, 16-bit mono PCM gives 22050 * 2 = 44100, and 256-byte ADPCM blocks give 22050 *
    // 256 / 505 = 11177.
    const std::uint32_t perSecond =
        format.tag == kWavePcm || format.tag == kWaveALaw || format.tag == kWaveMuLaw
            ? format.rate * format.blockAlign
            : format.rate * format.blockAlign / 505;  // IMA ADPCM, 505 frames a 256-byte block
    Put32(fmt, perSecond);
    Put16(fmt, format.blockAlign);
    Put16(fmt, format.bits);
    fmt += format.extra;
    std::string body = "WAVE" + Chunk("fmt ", fmt);
    if (frames) {
        std::string fact;
        Put32(fact, frames);
        body += Chunk("fact", fact);
    }
    body += Chunk("data", data);
    return Chunk("RIFF", body);
}

std::string PcmTone(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, double hz, std::uint32_t ms) {
    const std::uint32_t frames = rate * ms / 1000;
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double v = 0.5 * std::sin(2 * std::numbers::pi * hz * i / rate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) {
                // Unsigned 8-bit samples rest at 128; at half amplitude they stay within 64 to
                // 192.
                data += static_cast<char>(static_cast<std::uint8_t>(128 + std::lround(v * 127)));
            } else {
                Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
            }
        }
    }
    WaveFormat format;
    format.channels = channels;
    format.rate = rate;
    format.bits = bits;
    format.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    return Wave(format, data);
}

void MidiTrack::Event(std::uint32_t delta, const std::string& bytes) { track_ += VarLen(delta) + bytes; }

void MidiTrack::Tempo(std::uint32_t usPerQuarter) {
    std::string meta("\xFF\x51\x03", 3);
    PutBig(meta, usPerQuarter, 3);
    Event(0, meta);
}

void MidiTrack::Program(int channel, int program) {
    Event(0, {static_cast<char>(0xC0 | channel), static_cast<char>(program)});
}

void MidiTrack::Note(int channel, int key, int ticks, int restBefore) {
    Event(static_cast<std::uint32_t>(restBefore), {static_cast<char>(0x90 | channel), static_cast<char>(key), 100});
    // The delta counts from the note-on just written, so it is the note's length.
    Event(static_cast<std::uint32_t>(ticks), {static_cast<char>(0x80 | channel), static_cast<char>(key), 0});
}

void MidiTrack::Chord(const std::vector<Voice>& voices, int velocity, int ticks, int restBefore) {
    std::uint32_t delta = static_cast<std::uint32_t>(restBefore);
    for (const Voice& v : voices) {
        Event(delta, {static_cast<char>(0x90 | v.channel), static_cast<char>(v.key), static_cast<char>(velocity)});
        // Only the first voice carries the wait; zero deltas put the others on the same tick.
        delta = 0;
    }
    delta = static_cast<std::uint32_t>(ticks);
    for (const Voice& v : voices) {
        Event(delta, {static_cast<char>(0x80 | v.channel), static_cast<char>(v.key), 0});
        delta = 0;
    }
}

void MidiTrack::Controller(int channel, int controller, int value) {
    Event(0, {static_cast<char>(0xB0 | channel), static_cast<char>(controller), static_cast<char>(value)});
}

std::string MidiTrack::File(std::uint16_t division) const {
    std::string header;
    PutBig(header, 0, 2);  // format 0
    PutBig(header, 1, 2);  // one track
    PutBig(header, division, 2);
    std::string out = "MThd";
    PutBig(out, 6, 4);
    out += header;
    // The explicit length keeps the leading zero delta, at which a C string would end. Adding to a
    // copy leaves track_ open for more events.
    const std::string track = track_ + std::string("\x00\xFF\x2F\x00", 4);
    out += "MTrk";
    PutBig(out, static_cast<std::uint32_t>(track.size()), 4);
    return out + track;
}

}  // namespace demo
