// Plays a WHEP stream in a video element, and keeps trying while there is hope.
'use strict';

const RETRY_DELAY_MS = 2000;
const CONNECT_TIMEOUT_MS = 15000;
const LIMIT_ANSWER = 'Viewer limit reached or access denied';

class DesktopWHEPReader {
  /**
   * onState is told "connecting", "playing", "reconnecting", "full", "ended" or "unsupported". A GET of endUrl is
   * answered "ended" as soon as the stream has ended, and "live" after a while.
   */
  constructor(url, endUrl, video, onState) {
    this.url = url;
    this.endUrl = endUrl;
    this.video = video;
    this.onState = onState;
    this.attempt = null;
    this.timer = 0;
    this.listening = null;
    this.ended = false;
    video.addEventListener('loadeddata', () => this.attempt && onState('playing'));
  }

  start() {
    if (!window.RTCPeerConnection) return this.onState('unsupported');
    if (this.ended) return this.onState('ended');
    this.onState('connecting');
    this.connect();
    this.listenForEnd();
  }

  /** For good: gives the seat back and stops listening. */
  close() {
    this.listening?.abort();
    this.listening = null;
    this.stop();
  }

  /** Gives the seat back. */
  stop() {
    const { attempt } = this;
    this.attempt = null;
    clearTimeout(this.timer);
    if (!attempt) return;
    attempt.peer.close();
    this.deleteSession(attempt);
  }

  /** Without this, an end would look like a lost network until the browser gave up on the connection. */
  async listenForEnd() {
    const listening = (this.listening = new AbortController());
    while (this.listening === listening) {
      const request = { cache: 'no-store', signal: listening.signal };
      const answer = fetch(this.endUrl, request).then((response) => (response.ok ? response.text() : null));
      const news = await answer.catch(() => null);
      if (this.listening !== listening) return;
      if (news === 'ended') return this.end();
      if (news !== 'live') await new Promise((resolve) => setTimeout(resolve, RETRY_DELAY_MS));
    }
  }

  end() {
    this.close();
    this.ended = true;
    this.onState('ended');
  }

  deleteSession({ session }) {
    // Should this not arrive, the server notices the silence after a while.
    if (session) fetch(session, { method: 'DELETE', keepalive: true }).catch(() => {});
  }

  async connect() {
    this.stop();
    // The server lists its own addresses and learns ours from our packets, so no ICE server is needed.
    const peer = new RTCPeerConnection({ iceServers: [] });
    const attempt = (this.attempt = { peer, session: null });
    this.timer = setTimeout(() => this.retry(attempt, 'reconnecting'), CONNECT_TIMEOUT_MS);
    peer.ontrack = ({ track }) => this.play(track);
    peer.oniceconnectionstatechange = () => {
      if (['disconnected', 'failed'].includes(peer.iceConnectionState)) this.retry(attempt, 'reconnecting');
    };
    peer.onconnectionstatechange = () => {
      if (peer.connectionState === 'connected') clearTimeout(this.timer);
      if (peer.connectionState === 'failed') this.retry(attempt, 'reconnecting');
    };
    try {
      await this.negotiate(attempt);
    } catch (error) {
      console.warn(error);
      this.retry(attempt, 'reconnecting');
    }
  }

  async negotiate(attempt) {
    const { peer } = attempt;
    peer.addTransceiver('video', { direction: 'recvonly' });
    const offer = await peer.createOffer();
    if (!/H264/i.test(offer.sdp)) return this.giveUp(attempt, 'unsupported');
    await peer.setLocalDescription(offer);

    const request = { method: 'POST', headers: { 'Content-Type': 'application/sdp' }, body: offer.sdp };
    const response = await fetch(this.url, request).catch(() => null);
    // The end of the stream is told, so no answer at all means that the network is gone.
    if (!response) return this.retry(attempt, 'reconnecting');
    attempt.session = response.headers.get('Location');
    if (attempt !== this.attempt) return this.deleteSession(attempt);

    const text = await response.text();
    if (response.status === 201) await peer.setRemoteDescription({ type: 'answer', sdp: text });
    else if (text === LIMIT_ANSWER) this.retry(attempt, 'full');
    else if (response.status === 403 && attempt === this.attempt) this.end(); // Another stream has this port now.
    else this.retry(attempt, 'reconnecting');
  }

  play(track) {
    this.video.srcObject = new MediaStream([track]);
    // Where even muted video may not start by itself, the viewer needs the player's own button.
    this.video.play().catch((error) => error.name === 'NotAllowedError' && this.onState('playing'));
  }

  giveUp(attempt, state) {
    if (attempt !== this.attempt) return false;
    this.stop();
    this.onState(state);
    return true;
  }

  retry(attempt, state) {
    if (this.giveUp(attempt, state)) this.timer = setTimeout(() => this.connect(), RETRY_DELAY_MS);
  }
}
