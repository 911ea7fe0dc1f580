// The media path of srs.js: H.264 frames out of FLV, and into WebRTC without being encoded again.
import { MediaStreamTrack, RTCPeerConnection, RtpHeader, RtpPacket, useH264 } from 'werift';

const FLV_HEADER_BYTES = 13;
const TAG_HEADER_BYTES = 11;
const VIDEO_TAG = 9;
const MAX_RTP_PAYLOAD = 1100;
const FRAGMENT_TYPE = 28;

function readUnits(bytes, lengthBytes, count = Infinity) {
  const units = [];
  while (bytes.length && units.length < count) {
    const end = lengthBytes + bytes.readUIntBE(0, lengthBytes);
    units.push(bytes.subarray(lengthBytes, end));
    bytes = bytes.subarray(end);
  }
  return units;
}

/** Calls onFrame({ time, units }); a key frame comes with the parameter sets. */
export class FlvReader {
  #bytes = Buffer.alloc(0);
  #offset = FLV_HEADER_BYTES;
  #parameterSets = [];

  constructor(onFrame) {
    this.onFrame = onFrame;
  }

  push(more) {
    this.#bytes = Buffer.concat([this.#bytes, more]);
    for (;;) {
      const tag = this.#bytes.subarray(this.#offset);
      const end = tag.length < TAG_HEADER_BYTES ? Infinity : TAG_HEADER_BYTES + tag.readUIntBE(1, 3);
      if (tag.length < end) return;
      if (tag[0] === VIDEO_TAG) this.#readVideo(tag.subarray(TAG_HEADER_BYTES, end), tag.readUIntBE(4, 3));
      [this.#bytes, this.#offset] = [tag.subarray(end), 4];
    }
  }

  #readVideo(video, time) {
    const key = video[0] === 0x17;
    if (video[1] === 0) {
      const [sps] = readUnits(video.subarray(11), 2, 1);
      this.#parameterSets = [sps, ...readUnits(video.subarray(14 + sps.length), 2, 1)];
    } else if (video[1] === 1) {
      this.onFrame({ time, units: [...(key ? this.#parameterSets : []), ...readUnits(video.subarray(5), 4)] });
    }
  }
}

function* rtpPayloads(unit) {
  if (unit.length <= MAX_RTP_PAYLOAD) return yield unit;
  for (let start = 1; start < unit.length; start += MAX_RTP_PAYLOAD) {
    const flags = (start === 1 ? 0x80 : 0) | (start + MAX_RTP_PAYLOAD >= unit.length ? 0x40 : 0);
    const header = Buffer.from([(unit[0] & 0xe0) | FRAGMENT_TYPE, flags | (unit[0] & 0x1f)]);
    yield Buffer.concat([header, unit.subarray(start, start + MAX_RTP_PAYLOAD)]);
  }
}

/** Like SRS it only answers connectivity checks, and it does so on 127.0.0.1 alone. */
export class Player {
  #sequence = 0;
  #track = new MediaStreamTrack({ kind: 'video' });
  #peer = new RTCPeerConnection({
    codecs: { video: [useH264()] },
    iceLite: true,
    iceServers: [],
    iceUseDefaultStunServer: false,
    iceUseIpv6: false,
    iceInterfaceAddresses: { udp4: '127.0.0.1' },
  });

  async answer(offer) {
    this.#peer.addTransceiver(this.#track, { direction: 'sendonly' });
    await this.#peer.setRemoteDescription({ type: 'offer', sdp: offer.replace(/^a=candidate:.*\r\n/gm, '') });
    await this.#peer.setLocalDescription(await this.#peer.createAnswer());
    return this.#peer.localDescription.sdp;
  }

  send({ time, units }) {
    if (this.#peer.connectionState !== 'connected') return;
    const payloads = units.flatMap((unit) => [...rtpPayloads(unit)]);
    payloads.forEach((payload, index) => {
      const fields = { sequenceNumber: this.#sequence++ & 0xffff, timestamp: time * 90, marker: index === payloads.length - 1 };
      this.#track.writeRtp(new RtpPacket(new RtpHeader(fields), payload));
    });
  }

  close = () => this.#peer.close();
}
