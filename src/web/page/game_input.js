// The keys on their way to the game, from any source (the keyboard, the
// touch bar, typed text): queued for the game's reads, or, while the page
// offers a new game, the key that starts it.

export class GameInput {
  // offer: the element that offers a new game; queue: a KeyQueue.
  constructor(offer, queue) {
    this.offer = offer;
    this.queue = queue;
    // Set while the page offers a new game: the call that starts it.
    this.startGame = null;
  }

  get offering() {
    return this.startGame !== null;
  }

  // A key's codes.
  enter(codes) {
    if (this.offering) {
      this.startOfferedGame();
      return;
    }
    this.queue.push(codes);
  }

  // Offers a new game, which `start` starts; the keys typed before it are dropped.
  offerNewGame(start) {
    this.queue.discard();
    this.startGame = start;
    this.offer.hidden = false;
  }

  startOfferedGame() {
    const start = this.startGame;
    if (start === null) return;
    this.startGame = null;
    this.offer.hidden = true;
    this.queue.discard();
    start();
  }
}
