import { Download, FileText, PenLine, Trash } from 'lucide-react';
import { Modal } from '../../core/frame/Modal';
import { shortDate } from '../../core/text/shortDate';
import { createdAt, creatorOf, previewTag, type Letter } from './rules';

export interface LetterPreviewProps {
  letter: Letter;
  busy: boolean;
  error: string;
  onEdit: () => void;
  onDelete: () => void;
  onPdf: () => void;
  onClose: () => void;
}

/** The letter on a paper-like sheet, as the PDF lays it out. */
export function LetterPreview({ letter: l, busy, error, onEdit, onDelete, onPdf, onClose }: LetterPreviewProps) {
  const footer = (
    <>
      <button type="button" className="btn btn-ghost" onClick={onEdit}>
        <PenLine size={16} aria-hidden="true" /> Editar
      </button>
      <button type="button" className="btn btn-danger" onClick={onDelete}>
        <Trash size={16} aria-hidden="true" /> Excluir
      </button>
      <button type="button" className="btn btn-primary small" disabled={busy} onClick={onPdf}>
        <Download size={16} aria-hidden="true" /> {busy ? 'Gerando…' : 'Gerar PDF'}
      </button>
    </>
  );
  return (
    <Modal eyebrow={previewTag(l)} title={l.titulo || l.assunto || ''} onClose={onClose} footer={footer} error={error}>
      <p className="letters-created">{`Criado por ${creatorOf(l)} em ${createdAt(l)}`}</p>
      <article className="letters-paper" aria-label="Prévia do ofício">
        <header className="letters-paper-head">
          <FileText size={26} aria-hidden="true" />
          <strong>{l.nome_clube || 'Clube de Desbravadores'}</strong>
          <small>{l.endereco_igreja || 'Tarvani'}</small>
        </header>
        <div className="letters-paper-line">
          <span>{`Ofício nº ${l.numero ?? ''}/${l.ano ?? ''}`}</span>
          <span>{`${l.cidade ? `${l.cidade}, ` : ''}${shortDate(l.data ?? '')}`}</span>
        </div>
        <div className="letters-paper-to">
          <strong>{`${l.destinatario_tratamento ?? ''} ${l.destinatario_nome ?? ''}`}</strong>
          {l.destinatario_cargo && <span>{l.destinatario_cargo}</span>}
          {l.destinatario_instituicao && <span>{l.destinatario_instituicao}</span>}
        </div>
        <p className="letters-paper-subject">{`Assunto: ${l.assunto ?? ''}`}</p>
        {l.saudacao && <p className="letters-paper-greeting">{l.saudacao}</p>}
        {(l.corpo ?? []).map((p, i) => (
          <p key={i} className="letters-paper-par">
            <b>{`${i + 1}.`}</b> {p}
          </p>
        ))}
        <footer className="letters-paper-sign">
          <span className="letters-paper-rule" />
          <strong>{l.diretor_nome || 'Diretor do Clube'}</strong>
          <span>{l.diretor_cargo}</span>
        </footer>
      </article>
    </Modal>
  );
}
