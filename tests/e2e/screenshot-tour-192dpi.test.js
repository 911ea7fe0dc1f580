import { scenario } from './support/program.js';
import { showKnownPicture, tour } from './support/screenshots.js';

const known = showKnownPicture();
scenario('every tool and window of a screenshot', () => tour(known));
